// The key decoder as a pure function over bytes, with the timeout simulated:
// what each terminal sends, the keys it leaves unbound, a lone ESC, UTF-8.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "terminal/terminfo.h"

namespace {

// The bytes a terminal's description gives each capability ("" for a key it
// lacks); false when the description cannot be read.
bool described_keys(const char* terminal, const std::vector<std::string>& capabilities,
                    std::vector<std::string>& sent);

// A piece of input; then_wait: nothing more comes before the decoder's timeout.
struct Input {
    std::string bytes;
    bool then_wait = false;
};

std::vector<uint16_t> decode_all(const std::vector<Input>& inputs, DecoderSettings settings = {}) {
    KeyDecoder decoder;
    decoder.settings = settings;
    std::vector<uint16_t> keys;
    for (const Input& input : inputs) {
        decoder_add(decoder, reinterpret_cast<const uint8_t*>(input.bytes.data()),
                    static_cast<int>(input.bytes.size()));
        while (uint16_t key = decoder_take(decoder, false)) keys.push_back(key);
        if (input.then_wait)
            while (uint16_t key = decoder_take(decoder, true)) keys.push_back(key);
    }
    return keys;
}

std::string hex(const std::string& bytes) {
    std::string text;
    char pair[4];
    for (unsigned char byte : bytes) {
        snprintf(pair, sizeof pair, "%02x ", byte);
        text += pair;
    }
    return text;
}

uint16_t f(int n) {
    return static_cast<uint16_t>(key::f1 + (n - 1) * 0x100);
}
uint16_t shift_f(int n) {
    return static_cast<uint16_t>(key::shift_f1 + (n - 1) * 0x100);
}

using Keys = std::vector<uint16_t>;

}  // namespace

TEST(KeyDecoder, EveryKnownSequenceIsOneKeyAndTakesNoMore) {
    std::set<std::string> seen;
    for (const KeySequence& known : key_sequences()) {
        std::string bytes = known.bytes;
        EXPECT_TRUE(seen.insert(bytes).second) << "listed twice: " << hex(bytes);
        // Byte by byte as a slow line delivers them, then a letter that must
        // stay a key of its own.
        std::vector<Input> inputs;
        for (char byte : bytes) inputs.push_back({std::string(1, byte)});
        inputs.push_back({"x"});
        // After a paste's opening bracket the letter is pasted text.
        uint16_t letter = known.key == key::paste_start ? 'x' : key_for_char('x');
        EXPECT_EQ(decode_all(inputs), (Keys{known.key, letter})) << hex(bytes);
    }
}

// The keys each terminal's own description says it sends.
TEST(KeyDecoder, DecodesWhatEachTerminalDescriptionSends) {
    struct Expected {
        std::string capability;
        uint16_t key;
    };
    std::vector<Expected> common = {
        {"kcuu1", key::up},     {"kcud1", key::down}, {"kcuf1", key::right}, {"kcub1", key::left},
        {"khome", key::home},   {"kend", key::end},   {"kpp", key::page_up}, {"knp", key::page_down},
        {"kich1", key::insert}, {"kdch1", key::del},
    };
    for (int n = 1; n <= 10; ++n) common.push_back({"kf" + std::to_string(n), f(n)});
    struct Terminal {
        const char* name;
        int shift_f1_number;  // the F number its description gives Shift+F1; 0: none
    } terminals[] = {
        {"xterm", 13}, {"xterm-256color", 13}, {"tmux-256color", 13}, {"screen-256color", 0},
        {"screen", 0}, {"rxvt", 11},           {"linux", 0},
    };
    for (const Terminal& terminal : terminals) {
        std::vector<Expected> expected = common;
        for (int n = 1; terminal.shift_f1_number && n <= 10; ++n)
            expected.push_back({"kf" + std::to_string(terminal.shift_f1_number + n - 1), shift_f(n)});
        std::vector<std::string> capabilities, sent;
        for (const Expected& entry : expected) capabilities.push_back(entry.capability);
        ASSERT_TRUE(described_keys(terminal.name, capabilities, sent)) << terminal.name;
        int checked = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (sent[i].empty()) continue;
            ++checked;
            EXPECT_EQ(decode_all({{sent[i]}}), Keys{expected[i].key})
                << terminal.name << " " << expected[i].capability << ": " << hex(sent[i]);
        }
        EXPECT_GE(checked, 18) << terminal.name;
    }
}

// What terminals send beyond their descriptions: cursor keys in normal mode,
// the other Home and End forms, xterm's modifiers.
TEST(KeyDecoder, AcceptsEveryFormOfAKey) {
    struct Case {
        const char* bytes;
        uint16_t key;
    } cases[] = {
        {"\033[A", key::up},        {"\033[D", key::left},       {"\033[H", key::home},
        {"\033OH", key::home},      {"\033[1~", key::home},      {"\033[7~", key::home},
        {"\033[F", key::end},       {"\033OF", key::end},        {"\033[4~", key::end},
        {"\033[8~", key::end},      {"\033[11~", f(1)},          {"\033[[A", f(1)},
        {"\033[15~", f(5)},         {"\033[[E", f(5)},           {"\033[1;2P", shift_f(1)},
        {"\033[15;2~", shift_f(5)}, {"\033[21;2~", shift_f(10)}, {"\033[23~", shift_f(1)},
        {"\033[34~", shift_f(10)},  {"\033OM", key::enter},      {"\033Ox", 0x4838},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all({{c.bytes}}), Keys{c.key}) << hex(c.bytes);
}

TEST(KeyDecoder, SingleBytesAreTheirPcKeys) {
    struct Case {
        uint8_t byte;
        uint16_t key;
    } cases[] = {
        {0x0D, key::enter}, {0x0A, key::enter}, {0x7F, key::backspace}, {0x08, key::backspace},
        {0x09, key::tab},   {'a', 0x1E61},      {'A', 0x1E41},          {'1', 0x0231},
        {' ', 0x3920},      {0x01, 0x1E01},     {0x00, 0x0300},  // Ctrl+Space: never "no key"
        {0x1C, 0x2B1C},     {0x1F, 0x0C1F},
    };
    for (uint8_t erase : {0x7F, 0x08}) {
        DecoderSettings settings{erase, true};
        for (const Case& c : cases)
            EXPECT_EQ(decode_all({{std::string(1, static_cast<char>(c.byte))}}, settings), Keys{c.key})
                << "byte " << int(c.byte) << " with erase " << int(erase);
    }
    DecoderSettings erase_ctrl_u{0x15, true};
    EXPECT_EQ(decode_all({{"\x15"}}, erase_ctrl_u), Keys{key::backspace});
}

// ESC followed by the start of a sequence makes one key with it, known or
// not; before anything else it is a key of its own, and so is what follows,
// as keys that piled up while the program was busy were typed.
TEST(KeyDecoder, EscapeAloneAltAndUnknownSequences) {
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        Keys keys;
    } cases[] = {
        {"lone ESC waits for the timeout", {{"\033"}}, {}},
        {"lone ESC", {{"\033", true}}, {key::escape}},
        {"two ESC presses", {{"\033", true}, {"\033", true}}, {key::escape, key::escape}},
        {"ESC ESC in one read", {{"\033\033", true}}, {key::escape, key::escape}},
        {"ESC before a sequence", {{"\033\033[A"}}, {key::escape, key::up}},
        {"Alt+a", {{"\033a"}, {"b"}}, {key::escape, 0x1E61, 0x3062}},
        {"ESC n y in one read", {{"\033ny"}}, {key::escape, 0x316E, 0x1579}},
        {"ESC then Enter", {{"\033\r"}}, {key::escape, key::enter}},
        {"ESC then a digit", {{"\0334"}}, {key::escape, 0x0534}},
        {"Alt+[ is not the start of a sequence", {{"\033[", true}}, {key::unbound}},
        {"Alt+O", {{"\033O", true}}, {key::unbound}},
        {"Ctrl+Up", {{"\033[1;5A"}, {"x"}}, {key::unbound, 0x2D78}},
        {"rxvt Shift+Home", {{"\033[7$"}, {"x"}}, {key::unbound, 0x2D78}},
        {"unknown SS3", {{"\033Oz"}}, {key::unbound}},
        {"sequence cut short", {{"\033[1", true}, {"x"}}, {key::unbound, 0x2D78}},
        {"sequence split over reads", {{"\033["}, {"1"}, {"5~"}}, {f(5)}},
        {"control byte inside a sequence", {{"\033[1\r"}}, {key::unbound, key::enter}},
        {"ESC before UTF-8", {{"\033\xc3\xa9"}}, {key::escape, 0x0082}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.inputs), c.keys) << c.name;
}

TEST(KeyDecoder, Utf8CharactersAreOneKey) {
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        Keys keys;
    } cases[] = {
        {"e acute", {{"\xc3\xa9"}}, {0x0082}},
        {"smiley, a CP437 glyph below 0x20", {{"\xe2\x98\xba"}}, {0x0001}},
        {"house", {{"\xe2\x8c\x82"}}, {0x007F}},
        {"no-break space", {{"\xc2\xa0"}}, {0x00FF}},
        {"euro, not in CP437", {{"\xe2\x82\xac"}}, {key::unbound}},
        {"four-byte emoji", {{"\xf0\x9f\x98\x80"}}, {key::unbound}},
        {"split over reads", {{"\xc3"}, {"\xa9"}}, {0x0082}},
        {"cut short", {{"\xe2\x98", true}}, {key::unbound}},
        {"broken by ASCII",
         {{"\xc3"
           "A"}},
         {key::unbound, 0x1E41}},
        {"overlong NUL", {{"\xc0\x80"}}, {key::unbound, key::unbound}},
        {"surrogate", {{"\xed\xa0\x80"}}, {key::unbound}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.inputs), c.keys) << c.name;
}

// Between the brackets every byte is a character without a scan code, so no
// pasted Enter, ESC or sequence acts as its key; only the closing bracket
// ends the paste, and it is waited for however slowly it comes.
TEST(KeyDecoder, PastedTextIsCharactersUpToTheClosingBracket) {
    constexpr uint16_t start = key::paste_start, end = key::paste_end;
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        Keys keys;
    } cases[] = {
        {"digits", {{"\033[200~4142\033[201~"}}, {start, '4', '1', '4', '2', end}},
        {"control characters and DEL",
         {{"\033[200~a\r\n\t\x7f\033[201~"}},
         {start, 'a', 0x0D, 0x0A, 0x09, 0x7F, end}},
        {"a sequence inside is text", {{"\033[200~\033[A\033[201~"}}, {start, 0x1B, '[', 'A', end}},
        {"a lone ESC inside", {{"\033[200~\033", true}, {"x\033[201~"}}, {start, 0x1B, 'x', end}},
        {"closing bracket in pieces", {{"\033[200~z\033[2", true}, {"01", true}, {"~"}}, {start, 'z', end}},
        {"UTF-8 as CP437",
         {{"\033[200~caf\xc3\xa9\xe2\x82\xac\033[201~"}},
         {start, 'c', 'a', 'f', 0x0082, key::unbound, end}},
        {"keys again after the paste",
         {{"\033[200~1\033[201~\r\033[A"}},
         {start, '1', end, key::enter, key::up}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.inputs), c.keys) << c.name;

    // The start of the closing bracket is no reason to wake for a timeout.
    KeyDecoder decoder;
    for (const char* bytes : {"\033[200~", "\033[20"})
        decoder_add(decoder, reinterpret_cast<const uint8_t*>(bytes), static_cast<int>(strlen(bytes)));
    EXPECT_EQ(decoder_take(decoder, true), start);
    EXPECT_EQ(decoder_take(decoder, true), 0);
    EXPECT_FALSE(decoder_waiting(decoder));
}

TEST(KeyDecoder, HighBytesOutsideUtf8AreCharacters) {
    DecoderSettings latin{0x7F, false};
    EXPECT_EQ(decode_all({{"\x82\xe9\xff"}}, latin), (Keys{0x0082, 0x00E9, 0x00FF}));
}

namespace {

bool described_keys(const char* terminal, const std::vector<std::string>& capabilities,
                    std::vector<std::string>& sent) {
    if (!terminfo_load(terminal)) return false;
    sent.clear();
    for (const std::string& capability : capabilities) {
        const char* bytes = terminfo_string(capability.c_str());
        sent.push_back(bytes ? bytes : "");
    }
    terminfo_unload();
    return true;
}

}  // namespace
