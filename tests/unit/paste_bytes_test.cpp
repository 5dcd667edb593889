// A paste onto the main screen: the bytes it names written from the cursor
// on as one change, or, refused whole, nothing written and one beep.
#include "console/keys.h"
#include "support/journal_session.h"
#include "viewer/paste_forms.h"

namespace {

// One paste into the eight-byte file with the cursor on offset 2, so six bytes, 2 to 7, are left
// to write. The pane decides how the text is read: pane 0 as hexadecimal, pane 1 as plain
// characters.
struct PasteCase {
    const char* name;
    int pane;
    const char* text;
    std::vector<uint8_t> written;  // from offset 2 on; empty: refused
    // Offset 2 plus the bytes written, held at the last offset: three bytes end on 5, while six
    // would end on 8 and stay on 7. A refusal leaves it on 2.
    int32_t cursor;                // afterwards
};

void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.name;
}

class MainScreenPaste : public JournalTest, public ::testing::WithParamInterface<PasteCase> {};

// The file every case starts from, and what an undo has to bring back.
const std::vector<uint8_t> eight = counting_bytes(8);

class TypingPaste : public JournalTest {};

}  // namespace

TEST_P(MainScreenPaste, WritesItsBytesOrNothing) {
    const PasteCase& c = GetParam();
    start(eight);
    cursor_to(2);
    if (c.pane == 1) keys.press(key::f1);
    keys.paste(c.text);
    ASSERT_TRUE(run());
    std::vector<uint8_t> file = eight;
    // An empty written copies nothing and leaves the expected file as it started, so one
    // comparison serves both outcomes.
    std::copy(c.written.begin(), c.written.end(), file.begin() + 2);
    EXPECT_EQ(file_bytes(), file);
    EXPECT_EQ(session.view.cursor_offset, c.cursor);
    EXPECT_EQ(keys.tones.size(), c.written.empty() ? 1u : 0u);
    // The journal takes five bytes for each byte written: 15 for three, none for a refusal.
    EXPECT_EQ(journal_bytes().size(), 5 * c.written.size());
    for (size_t i = 0; i < c.written.size(); ++i) {
        char shown[3];
        snprintf(shown, sizeof shown, "%02x", file[2 + i]);
        // Hexadecimal cells start at column 12 and are three columns apart, so offset 2 is at 12 +
        // 3 * 2 = 18. Reading the digits back proves the page was drawn again, not only the file
        // written.
        EXPECT_EQ(screen_text(18 + 3 * static_cast<int>(i), 5, 2), shown) << i;
    }
    // One step takes the whole paste back.
    keys.press(key::ctrl_u);
    // The beeps were counted before this undo, so a refused case, which has no step to take back,
    // may sound here or not.
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), eight);
    EXPECT_TRUE(journal_bytes().empty());
}

// The cases around the limits: six pairs or six characters just fit, seven pairs or eight
// characters are refused whole. "4 142" has an even number of digits and still fails, because the
// blank splits a pair.
INSTANTIATE_TEST_SUITE_P(
    Texts, MainScreenPaste,
    ::testing::Values(
        PasteCase{"HexPairs", 0, "41 42 43", {0x41, 0x42, 0x43}, 5},
        PasteCase{"HexRunTogetherInEitherCase", 0, "DEADbeef", {0xDE, 0xAD, 0xBE, 0xEF}, 6},
        PasteCase{"HexWithPrefixesAndLineEnds", 0, "0x01 0X02\r\n0x03\n", {1, 2, 3}, 5},
        PasteCase{"HexWithColons", 0, "aa:bb:cc", {0xAA, 0xBB, 0xCC}, 5},
        PasteCase{"HexToTheLastByte", 0, "a0 a1 a2 a3 a4 a5", {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 7},
        PasteCase{"HexOddDigits", 0, "41 4", {}, 2}, PasteCase{"HexPairSplitBySpace", 0, "4 142", {}, 2},
        PasteCase{"HexOtherCharacter", 0, "41,42", {}, 2},
        PasteCase{"HexLongerThanTheFileLeft", 0, "00 01 02 03 04 05 06", {}, 2},
        PasteCase{"HexNoDigits", 0, " \n", {}, 2},
        PasteCase{"AsciiLongerThanTheFileLeft", 1, "Hi there", {}, 2},
        PasteCase{"AsciiToTheLastByte", 1, "Hi you", {'H', 'i', ' ', 'y', 'o', 'u'}, 7},
        PasteCase{"AsciiShort", 1, "~!", {'~', '!'}, 4}, PasteCase{"AsciiLineEnd", 1, "a\nb", {}, 2},
        PasteCase{"AsciiTakesCSourceAsText", 1, "\"\\x1\"", {'"', '\\', 'x', '1', '"'}, 7}));

// The forms hexadecimal is copied in besides bare pairs: C source and xxd.
INSTANTIATE_TEST_SUITE_P(
    Forms, MainScreenPaste,
    ::testing::Values(
        PasteCase{"CArrayInBraces", 0, "{0x12, 0x34}", {0x12, 0x34}, 4},
        PasteCase{"CArrayBare", 0, "0x12,0x34", {0x12, 0x34}, 4},
        PasteCase{"CArrayOverLines", 0, "{\r\n  0xde, 0xAD,\r\n  0x5,\r\n};\r\n", {0xDE, 0xAD, 0x05}, 5},
        PasteCase{"CArrayOfDecimalsRefused", 0, "{12, 34}", {}, 2},
        PasteCase{"CArrayValuePastAByteRefused", 0, "{0x12, 0x345}", {}, 2},
        PasteCase{"CArrayUnclosedRefused", 0, "{0x12, 0x34", {}, 2},
        PasteCase{"CStringOfEscapes", 0, "\"\\x12\\x34\"", {0x12, 0x34}, 4},
        PasteCase{
            "CStringsOfCharactersAndEscapes", 0, "\"\\x7f\" \"EL\\0\\n\";", {0x7F, 'E', 'L', 0, '\n'}, 7},
        PasteCase{"CStringEscapeRunningOnRefused", 0, "\"\\x123\"", {}, 2},
        PasteCase{"CStringUnclosedRefused", 0, "\"\\x12", {}, 2},
        PasteCase{"XxdLines",
                  0,
                  "00000010: 4142 2001  AB .\r00000014: 0268  .h\r",
                  {0x41, 0x42, 0x20, 1, 2, 0x68},
                  7},
        PasteCase{"XxdDigitsInTheTextColumn",
                  0,
                  "00000000: 6162 6364                      abcd\n",
                  {0x61, 0x62, 0x63, 0x64},
                  6},
        PasteCase{"XxdGroupsOfOne", 0, "00000000: 41 42 43  ABC", {0x41, 0x42, 0x43}, 5},
        PasteCase{"XxdTrailingBlanksCut", 0, "00000000: 4120 2020  A", {0x41, 0x20, 0x20, 0x20}, 6},
        PasteCase{"XxdLineLeftOutRefused", 0, "00000000: 4142  AB\n00000004: 4344  CD", {}, 2},
        PasteCase{"XxdTextColumnNotTheBytesRefused", 0, "00000000: 4142  XY", {}, 2}));

// Here the paste arrives in the middle of a byte: the 7 is the first digit of offset 0 and waits
// for its second.
TEST_F(TypingPaste, DropsADigitHalfTypedAndWritesFromTheCursor) {
    start(eight);
    keys.press(key::insert);
    keys.type("7");
    keys.paste("ff");
    ASSERT_TRUE(run());
    std::vector<uint8_t> file = eight;
    // Had the 7 been kept, the first f would have completed it to 7F; FF shows that the paste
    // started the byte afresh.
    file[0] = 0xFF;
    EXPECT_EQ(file_bytes(), file);
    // -1 stands for no digit waiting.
    EXPECT_EQ(session.view.half_digit, -1);
    EXPECT_EQ(session.view.cursor_offset, 1);
}

// A dump with a line left out is refused whole, and not read as bare
// pairs, which would take its offsets and its text column for bytes.
TEST(PasteForms, ADumpIsTakenOnlyAsADump) {
    // One vector serves all the calls, so the checks also show what a call leaves in it.
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(hex_paste_bytes("00000000: 61  a\n00000002: 62  b\n", bytes));
    EXPECT_TRUE(bytes.empty());
    // The bytes 61 62 63 64 spell abcd, so the X in third place contradicts them.
    EXPECT_FALSE(hex_paste_bytes("00000000: 6162 6364  abXd", bytes));
    // The text column may be missing altogether; only one that disagrees is refused.
    EXPECT_TRUE(hex_paste_bytes("00000000: 6162", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x61, 0x62}));
    // The leading line end is skipped, and offset 2 follows on from the two bytes before it. Three
    // bytes in the result, not five, show that a call replaces what the vector held.
    EXPECT_TRUE(hex_paste_bytes("\n00000000: 6162  ab\n00000002: 63  c\n", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x61, 0x62, 0x63}));
}
