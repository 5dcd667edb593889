// show_page: labels, hexadecimal and character cells, blanks past the count,
// and nothing drawn outside the page.
#include "screen/show_page.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "console/console.h"
#include "screen/main_screen.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {

// The cells show_page may write: labels, hexadecimal cells, character cells.
bool is_page_cell(int col, int row) {
    // Rows 5 to 20 hold the page's 16 lines. Hexadecimal pairs start at 12, 15, 18 and so on up to
    // 57, and the third column of each group is the gap, which show_page must leave alone.
    if (row < 5 || row > 20) return false;
    if (col >= 3 && col <= 8) return true;
    if (col >= 12 && col <= 58 && (col - 12) % 3 != 2) return true;
    return col >= 63 && col <= 78;
}

// Lists each changed cell outside the page as (column,row), so a failure names the cells; an empty
// string means none changed.
std::string writes_outside_page(const Screen& before) {
    std::string notes;
    for (int row = 1; row <= before.rows; ++row)
        for (int col = 1; col <= before.columns; ++col)
            if (!is_page_cell(col, row) && !(before.at(col, row) == console_screen().at(col, row)))
                notes += "(" + std::to_string(col) + "," + std::to_string(row) + ")";
    return notes;
}

// The view of page 1 of a file whose bytes from 0x100 on are data[0..count).
ViewState page_one(const std::vector<uint8_t>& data, int count) {
    ViewState view;
    view.page_start = 256;
    view.cursor_row = 16;  // no cursor cell
    view.page.count = count;
    // The page holds just count bytes, so count must not exceed the size of data.
    view.page.data.assign(data.begin(), data.begin() + count);
    return view;
}

class ShowPage : public ::testing::Test {
   protected:
    void SetUp() override { draw_main_screen(0x200); }
    MemoryBackend keys;
};

}  // namespace

TEST_F(ShowPage, ShortPagesBlankEverythingPastTheCount) {
    std::vector<uint8_t> stale(256, 0xEE);
    std::vector<uint8_t> data = random_bytes(256, 7);
    // An empty page, a single byte, one full line and a byte, one short of full, and full.
    for (int count : {0, 1, 17, 255, 256}) {
        SCOPED_TRACE("count " + std::to_string(count));
        // A full page of 0xEE goes first, so a cell that the shorter page fails to blank still
        // shows it. The snapshot is taken after it, so differences come from the second call
        // alone.
        show_page(256, 0x100, stale.data(), 0, 0);
        Screen before = console_screen();
        show_page(count, 0x100, data.data(), 0, 0);
        // 256 filler bytes stand in for page 0, which puts the data at offset 0x100, where
        // page_one says the page starts.
        std::vector<uint8_t> file(0x100, 0);
        file.insert(file.end(), data.begin(), data.begin() + count);
        EXPECT_EQ(page_mismatch(file, page_one(data, count)), "");
        EXPECT_EQ(writes_outside_page(before), "");
        EXPECT_EQ(console_screen().attribute, colour::page);
    }
    show_page(256, 0x100, data.data(), 0, 0);
    // Row 15 is the eleventh line: 0x100 + 10 * 16 = 0x1A0. Labels use capital digits, the byte
    // cells small ones.
    EXPECT_EQ(screen_text(3, 15, 6), "0001A0");
    EXPECT_EQ(screen_text(3, 20, 6), "0001F0");
}

TEST_F(ShowPage, CountsOutOfRangeStayInsideTheBuffer) {
    // A heap buffer of exactly 256 bytes, so a read past it trips the sanitizer.
    std::vector<uint8_t> data = random_bytes(256, 8);
    std::vector<uint8_t> file(0x100, 0);
    file.insert(file.end(), data.begin(), data.end());
    // A count above 256 is drawn as 256, and below, a negative one as 0.
    show_page(300, 0x100, data.data(), 0, 0);
    EXPECT_EQ(page_mismatch(file, page_one(data, 256)), "");
    show_page(-1, 0x100, data.data(), 0, 0);
    // Cut to the end of page 0, so the expected page 1 is empty.
    file.resize(0x100);
    EXPECT_EQ(page_mismatch(file, page_one(data, 0)), "");
}

TEST_F(ShowPage, CellsOfEachKindOfByte) {
    // Bytes 0x20 to 0x7F show as themselves, 0x7F included; those on either side show as 0xFA, the
    // small centred dot of code page 437.
    struct Case {
        uint8_t byte;
        const char* hex;
        uint8_t glyph;
    } cases[] = {
        {0x00, "00", 0xFA}, {0x1F, "1f", 0xFA}, {0x20, "20", ' '},  {0x41, "41", 'A'},
        {0x7F, "7f", 0x7F}, {0x80, "80", 0xFA}, {0xAB, "ab", 0xFA}, {0xFF, "ff", 0xFA},
    };
    std::vector<uint8_t> data(256, 0);
    for (size_t i = 0; i < std::size(cases); ++i) data[i] = cases[i].byte;
    show_page(static_cast<int>(std::size(cases)), 0, data.data(), 0, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        int c = static_cast<int>(i);
        EXPECT_EQ(screen_text(12 + 3 * c, 5, 2), cases[i].hex) << int(cases[i].byte);
        EXPECT_EQ(char_at(63 + c, 5), cases[i].glyph) << int(cases[i].byte);
    }
}

TEST_F(ShowPage, AnyTripleNamingThePageStartDrawsTheSame) {
    std::vector<uint8_t> data = random_bytes(256, 9);
    show_page(200, 0x100, data.data(), 0, 0);
    Screen from_start = console_screen();
    // Each offset less 16 times its row and less its column gives the page start: 0x134 - 0x30 - 4
    // and 0x1C7 - 0xC0 - 7 are both 0x100.
    for (auto [offset, col, row] : {std::tuple{0x134, 4, 3}, std::tuple{0x1C7, 7, 12}}) {
        // Without a different page in between, a call that drew nothing would pass too.
        show_page(256, 0, data.data(), 0, 0);  // something else in between
        show_page(200, offset, data.data(), col, row);
        EXPECT_EQ(screen_differences(from_start, console_screen()), "") << std::hex << offset;
    }
}
