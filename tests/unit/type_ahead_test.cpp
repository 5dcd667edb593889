// Keys typed ahead: every key is taken in turn, however long it waited while
// the program was busy, on the main screen and in fields; a window that only
// informs drops those waiting when it shows, and takes those after in turn.
#include "console/type_ahead.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "screen/informing_window.h"
#include "search/search.h"
#include "support/fixture.h"
#include "support/journal_session.h"

namespace {

uint16_t ch(char c) {
    return key_for_char(static_cast<uint8_t>(c));
}

// The keys read_key gives until the script runs out; slow_key's command
// keeps the program busy for half a second.
std::vector<uint16_t> keys_taken(MemoryBackend& keys, uint16_t slow_key) {
    std::vector<uint16_t> taken;
    try {
        for (;;) {
            taken.push_back(read_key());
            if (taken.back() == slow_key) keys.work(500);
        }
    } catch (const ScriptEnded&) {
    }
    return taken;
}

}  // namespace

TEST(TypeAhead, EveryKeyIsTakenInTurnHoweverLongItWaited) {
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
         {page_down, page_down, page_down, right}},
        {"past a tenth of a second",
         [](MemoryBackend& k) {
             k.press(ch('a'));
             k.type_ahead(ch('b'), 100);
             k.type_ahead(ch('c'), 101);
         },
         0,
         {ch('a'), ch('b'), ch('c')}},
        {"a paste waits its turn",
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

// What waits when the window shows was typed before it could be read, so
// it is dropped; what comes later counts, and only Enter closes it. A
// function key beeps once, its scan code being no key of its own.
TEST(TypeAhead, AWindowThatOnlyInformsDropsOnlyTheKeysWaitingWhenItShows) {
    struct Case {
        const char* name;
        std::function<void(MemoryBackend&)> script;
        size_t keys_left;
        size_t beeps;
    } cases[] = {
        {"Enter waiting is dropped",
         [](MemoryBackend& k) {
             k.type_ahead(key::enter);
             k.press(key::enter);
         },
         0, 0},
        {"all that waits is dropped",
         [](MemoryBackend& k) {
             k.type_ahead(key::right);
             k.type_ahead(key::enter, 0);
             k.press(key::enter);
         },
         0, 0},
        {"keys after it beep, then Enter closes",
         [](MemoryBackend& k) {
             k.press({ch('x'), key::f1, key::enter, ch('y')});
         },
         1, 2},
        {"a paste waiting is dropped, one later beeps",
         [](MemoryBackend& k) {
             k.paste("41", true);
             k.paste("42");
             k.press(key::enter);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBackend keys;
        c.script(keys);
        try {
            wait_for_enter();
        } catch (const ScriptEnded&) {
            ADD_FAILURE() << "Enter did not close the window";
        }
        EXPECT_EQ(keys.keys_left(), c.keys_left);
        EXPECT_EQ(keys.tones.size(), c.beeps);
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

// A refused key beeps and drops nothing: the keys typed with it, and those
// that came a second later, all count. A cursor key is one refused key, its
// scan code no digit.
TEST_F(TypeAheadSession, ARefusedKeyDropsNoKeysAfterIt) {
    start({0x11, 0x22});
    keys.press(key::enter);
    keys.burst({ch('g'), ch('4'), ch('1'), key::enter});
    keys.press(key::enter);
    keys.burst({ch('x'), ch('7')});
    keys.type_ahead(ch('8'));
    keys.type_ahead(key::up);
    keys.type_ahead(key::enter);
    run();
    EXPECT_EQ(file_bytes(), (std::vector<uint8_t>{0x41, 0x78}));
    EXPECT_EQ(keys.tones.size(), 3u);
    EXPECT_EQ(keys.keys_left(), 0u);
}

// Keys typed with the one that opens an error window leave it open; the
// keys after it are taken in turn.
const std::string refusal = "You can't repeat a search unless you search first!";

TEST_F(TypeAheadSession, KeysTypedWithAnErrorDoNotCloseIt) {
    start(counting_bytes(300));
    keys.burst({key::f3, key::enter, key::right});
    run();
    EXPECT_EQ(screen_text(16, 13, 50), refusal);
    EXPECT_EQ(keys.keys_left(), 0u);
}

TEST_F(TypeAheadSession, TheKeysAfterAnErrorAreTakenInTurn) {
    start(counting_bytes(300));
    keys.burst({key::f3, key::enter, key::right, key::right});
    keys.press({key::enter, key::right});
    run();
    EXPECT_NE(screen_text(16, 13, 50), refusal);
    EXPECT_EQ(session.view.cursor_offset, 1);
    EXPECT_EQ(keys.tones.size(), 0u);
}
