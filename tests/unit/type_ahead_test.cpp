// Keys typed ahead: those typed in one go are taken in turn, those that came
// while the program was busy are dropped, on the main screen and in fields.
#include "console/type_ahead.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "search/search.h"
#include "support/fixture.h"
#include "support/journal_session.h"

namespace {

uint16_t ch(char c) {
    return key_for_char(static_cast<uint8_t>(c));
}

// The keys wait_key gives until the script runs out; slow_key's command
// keeps the program busy for half a second.
std::vector<uint16_t> keys_taken(MemoryBackend& keys, uint16_t slow_key) {
    std::vector<uint16_t> taken;
    try {
        for (;;) {
            taken.push_back(wait_key());
            if (taken.back() == slow_key) keys.work(500);
        }
    } catch (const ScriptEnded&) {
    }
    return taken;
}

}  // namespace

TEST(TypeAhead, OnlyKeysThatCameAfterABusyStretchAreDropped) {
    using key::page_down, key::right;
    struct Case {
        const char* name;
        std::function<void(MemoryBackend&)> script;
        uint16_t slow_key;
        std::vector<uint16_t> taken;
        int repaints = 0;
    } cases[] = {
        {"one write",
         [](MemoryBackend& k) {
             k.burst({right, right, right});
         },
         0,
         {right, right, right}},
        {"one write, the first command slow",
         [](MemoryBackend& k) {
             k.burst({page_down, page_down, right});
         },
         page_down,
         {page_down, page_down, right}},
        {"quick writes",
         [](MemoryBackend& k) {
             k.press(ch('G'));
             for (char c : {'L', 'I', 'B', 'C'}) k.type_ahead(ch(c), 5);
         },
         0,
         {ch('G'), ch('L'), ch('I'), ch('B'), ch('C')}},
        {"pressed during a slow command",
         [](MemoryBackend& k) {
             k.press(page_down);
             k.type_ahead(page_down);
             k.type_ahead(page_down, 0);
             k.press(right);
         },
         0,
         {page_down, right}},
        {"a tenth of a second is not yet busy",
         [](MemoryBackend& k) {
             k.press(ch('a'));
             k.type_ahead(ch('b'), 100);
             k.type_ahead(ch('c'), 101);
         },
         0,
         {ch('a'), ch('b')}},
        {"a paste is never typed ahead",
         [](MemoryBackend& k) {
             k.press(ch('a'));
             k.paste("xy", true);
         },
         0,
         {ch('a'), key::paste}},
        {"Ctrl+L in a burst only repaints",
         [](MemoryBackend& k) {
             k.burst({ch('a'), key::ctrl_l, ch('b')});
         },
         0,
         {ch('a'), ch('b')},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBackend keys;
        c.script(keys);
        EXPECT_EQ(keys_taken(keys, c.slow_key), c.taken);
        EXPECT_EQ(keys.keys_left(), 0u);
        EXPECT_EQ(keys.repaints, c.repaints);
    }
}

class TypeAheadSession : public JournalTest {};

TEST_F(TypeAheadSession, TenRightsInOneWriteMoveTenBytes) {
    start(counting_bytes(300));
    keys.burst({key::right, key::right, key::right, key::right, key::right, key::right, key::right,
                key::right, key::right, key::right});
    run();
    EXPECT_EQ(session.view.cursor_offset, 10);
    EXPECT_EQ(screen_text(3, 2, 24), "Offset 00000a / 00000010");
}

TEST_F(TypeAheadSession, QuickWritesIntoTheAsciiFieldKeepEveryLetter) {
    start(counting_bytes(300));
    keys.press({key::f2, key::f2, key::enter});  // the Ascii notation
    keys.press(ch('G'));
    for (char c : {'L', 'I', 'B', 'C'}) keys.type_ahead(ch(c), 3);
    run();
    EXPECT_EQ(screen_text(29, 12, 6), "GLIBC ");
}

// After a beep the keys that came with the refused one stay: they were
// typed before it could be heard. Those that came after a busy stretch go.
TEST_F(TypeAheadSession, ARefusedKeyKeepsTheKeysTypedWithIt) {
    start({0x11, 0x22});
    keys.press(key::enter);
    keys.burst({ch('g'), ch('4'), ch('1'), key::enter});
    keys.press(key::enter);
    keys.burst({ch('x'), ch('7')});
    keys.type_ahead(ch('8'));
    keys.press(key::enter);
    run();
    EXPECT_EQ(file_bytes(), (std::vector<uint8_t>{0x41, 0x07}));
    EXPECT_EQ(keys.tones.size(), 2u);
    EXPECT_EQ(keys.keys_left(), 0u);
}
