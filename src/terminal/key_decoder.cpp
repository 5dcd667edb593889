// key_decoder: the strings terminals send for their keys, and the bytes
// read turned into key codes: escape sequences, UTF-8 and pastes.
#include "terminal/key_decoder.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"
#include "console/keys.h"

namespace {

constexpr uint8_t escape_byte = 0x1B;
constexpr uint16_t f(int n) {
    return static_cast<uint16_t>(key::f1 + (n - 1) * 0x100);
}
constexpr uint16_t shift_f(int n) {
    return static_cast<uint16_t>(key::shift_f1 + (n - 1) * 0x100);
}

// One string can mean different keys on different terminals: ESC [ 2 3 ~ is
// F11 in xterm and Shift+F1 in rxvt, and the Linux console gives Shift+F1 as
// ESC [ 2 5 ~. The rxvt meaning wins; no command binds any of those keys.
constexpr KeySequence sequences[] = {
    // F1 to F10: SS3 or CSI n ~ (xterm, tmux, screen), CSI 1n ~ (rxvt), CSI [ letter (Linux console).
    {"\033OP", f(1)},
    {"\033[11~", f(1)},
    {"\033[[A", f(1)},
    {"\033OQ", f(2)},
    {"\033[12~", f(2)},
    {"\033[[B", f(2)},
    {"\033OR", f(3)},
    {"\033[13~", f(3)},
    {"\033[[C", f(3)},
    {"\033OS", f(4)},
    {"\033[14~", f(4)},
    {"\033[[D", f(4)},
    {"\033[15~", f(5)},
    {"\033[[E", f(5)},
    {"\033[17~", f(6)},
    {"\033[18~", f(7)},
    {"\033[19~", f(8)},
    {"\033[20~", f(9)},
    {"\033[21~", f(10)},
    // Shift+F1 to F10: xterm modifier 2, the older SS3 form, rxvt's own numbers.
    {"\033[1;2P", shift_f(1)},
    {"\033O2P", shift_f(1)},
    {"\033[23~", shift_f(1)},
    {"\033[1;2Q", shift_f(2)},
    {"\033O2Q", shift_f(2)},
    {"\033[24~", shift_f(2)},
    {"\033[1;2R", shift_f(3)},
    {"\033O2R", shift_f(3)},
    {"\033[25~", shift_f(3)},
    {"\033[1;2S", shift_f(4)},
    {"\033O2S", shift_f(4)},
    {"\033[26~", shift_f(4)},
    {"\033[15;2~", shift_f(5)},
    {"\033[28~", shift_f(5)},
    {"\033[17;2~", shift_f(6)},
    {"\033[29~", shift_f(6)},
    {"\033[18;2~", shift_f(7)},
    {"\033[31~", shift_f(7)},
    {"\033[19;2~", shift_f(8)},
    {"\033[32~", shift_f(8)},
    {"\033[20;2~", shift_f(9)},
    {"\033[33~", shift_f(9)},
    {"\033[21;2~", shift_f(10)},
    {"\033[34~", shift_f(10)},
    // Cursor keys, in normal and in application mode.
    {"\033[A", key::up},
    {"\033OA", key::up},
    {"\033[B", key::down},
    {"\033OB", key::down},
    {"\033[C", key::right},
    {"\033OC", key::right},
    {"\033[D", key::left},
    {"\033OD", key::left},
    // Home and End: vt220 (xterm, tmux, screen, Linux console), xterm's own, rxvt.
    {"\033[1~", key::home},
    {"\033[H", key::home},
    {"\033OH", key::home},
    {"\033[7~", key::home},
    {"\033[4~", key::end},
    {"\033[F", key::end},
    {"\033OF", key::end},
    {"\033[8~", key::end},
    {"\033[2~", key::insert},
    {"\033[3~", key::del},
    {"\033[5~", key::page_up},
    {"\033[6~", key::page_down},
    {"\033[Z", key::shift_tab},
    // The keypad in application mode: its Enter, its signs and its digits.
    {"\033OM", key::enter},
    {"\033Oj", 0x372A},
    {"\033Ok", 0x4E2B},
    {"\033Ol", 0x332C},
    {"\033Om", 0x4A2D},
    {"\033On", 0x532E},
    {"\033Oo", 0x352F},
    {"\033OX", 0x0D3D},
    {"\033Op", 0x5230},
    {"\033Oq", 0x4F31},
    {"\033Or", 0x5032},
    {"\033Os", 0x5133},
    {"\033Ot", 0x4B34},
    {"\033Ou", 0x4C35},
    {"\033Ov", 0x4D36},
    {"\033Ow", 0x4737},
    {"\033Ox", 0x4838},
    {"\033Oy", 0x4939},
    // Bracketed paste (xterm, tmux, screen): what comes between is text.
    {"\033[200~", key::paste_start},
    {"\033[201~", key::paste_end},
};

constexpr std::string_view paste_closing = "\033[201~";

constexpr int longest_sequence = 32;

uint16_t key_for_byte(uint8_t byte, const DecoderSettings& settings) {
    if (byte == 0x00) return key::ctrl_space;
    if (byte == 0x0A) return key::enter;
    if (byte == 0x08 || byte == 0x7F) return key::backspace;
    bool usable_erase = settings.erase_char != 0 && settings.erase_char != escape_byte &&
                        settings.erase_char != 0x0D && settings.erase_char != 0x09;
    if (usable_erase && byte == settings.erase_char) return key::backspace;
    return key_for_char(byte);
}

// The length of the CSI or SS3 sequence at bytes (ESC, then [ or O): one past
// its final byte; 0 while it is unfinished; minus the bytes it took when a
// byte that cannot belong to it cuts it short.
int sequence_length(const uint8_t* bytes, int length) {
    if (bytes[1] == '[' && length > 2 && bytes[2] == '[') {  // the Linux console's F1 to F5
        if (length < 4) return 0;
        return bytes[3] >= 0x40 && bytes[3] <= 0x7E ? 4 : -3;
    }
    int i = 2;
    for (; i < length && i < longest_sequence; ++i) {
        uint8_t byte = bytes[i];
        if (byte >= 0x40 && byte <= 0x7E) return i + 1;
        if (byte == '$' && i > 2) return i + 1;  // rxvt ends its shifted keys with '$'
        if (byte < 0x20 || byte > 0x3F) return -i;
    }
    return i >= longest_sequence ? -i : 0;
}

uint16_t key_for_sequence(const uint8_t* bytes, int length) {
    std::string_view sequence(reinterpret_cast<const char*>(bytes), length);
    for (const KeySequence& known : sequences)
        if (sequence == known.bytes) return known.key;
    return key::unbound;
}

DecodedKey decode_escape(const uint8_t* bytes, int length, bool timed_out) {
    if (length == 1) return timed_out ? DecodedKey{key::escape, 1} : DecodedKey{0, 0};
    uint8_t second = bytes[1];
    if (second == '[' || second == 'O') {
        int sequence = sequence_length(bytes, length);
        if (sequence == 0) return timed_out ? DecodedKey{key::unbound, length} : DecodedKey{0, 0};
        if (sequence < 0) return {key::unbound, -sequence};
        return {key_for_sequence(bytes, sequence), sequence};
    }
    // Keys typed while the program was busy come in one read, so ESC before
    // anything but the start of a sequence is a key of its own, and so is
    // what follows it: ESC n y typed during a slow write is ESC, n, y. Alt
    // held with a key reads the same way.
    return {key::escape, 1};
}

DecodedKey decode_utf8(const uint8_t* bytes, int length, bool timed_out) {
    Utf8Read read = utf8_read(bytes, length);
    if (read.length == 0) return {key::unbound, 1};
    if (read.present < read.length) {
        if (read.present == length) return timed_out ? DecodedKey{key::unbound, length} : DecodedKey{0, 0};
        return {key::unbound, read.present};
    }
    int byte = read.code == utf8_invalid ? -1 : unicode_to_cp437(read.code);
    return {byte > 0 ? static_cast<uint16_t>(byte) : key::unbound, read.length};
}

// Pasted text is characters, whatever sequences it holds, up to the closing
// bracket; none comes with a scan code, so no pasted byte reads as a key.
DecodedKey decode_pasted(const uint8_t* bytes, int length, const DecoderSettings& settings, bool timed_out) {
    std::string_view held(reinterpret_cast<const char*>(bytes),
                          std::min<size_t>(length, paste_closing.size()));
    if (held == paste_closing) return {key::paste_end, static_cast<int>(held.size())};
    if (paste_closing.starts_with(held)) return {0, 0};
    uint8_t byte = bytes[0];
    if (byte >= 0x80 && settings.utf8) return decode_utf8(bytes, length, timed_out);
    // 0x00 is none of the console's characters; DEL pasted is the byte 7F,
    // not the Backspace that the key sends.
    if (byte == 0x00) return {key::unbound, 1};
    return {byte, 1};
}

bool waits_for_paste_closing(const KeyDecoder& decoder) {
    if (!decoder.in_paste || decoder.bytes.size() >= paste_closing.size()) return false;
    return paste_closing.starts_with(decoder.bytes);
}

}  // namespace

std::span<const KeySequence> key_sequences() {
    return sequences;
}

DecodedKey decode_key(const uint8_t* bytes, int length, const DecoderSettings& settings, bool timed_out) {
    if (length <= 0) return {0, 0};
    if (bytes[0] == escape_byte) return decode_escape(bytes, length, timed_out);
    if (bytes[0] >= 0x80) {
        if (settings.utf8) return decode_utf8(bytes, length, timed_out);
        return {bytes[0], 1};
    }
    return {key_for_byte(bytes[0], settings), 1};
}

void decoder_add(KeyDecoder& decoder, const uint8_t* bytes, int length) {
    decoder.bytes.append(reinterpret_cast<const char*>(bytes), length);
}

uint16_t decoder_take(KeyDecoder& decoder, bool timed_out) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(decoder.bytes.data());
    int length = static_cast<int>(decoder.bytes.size());
    if (length == 0) return 0;
    DecodedKey decoded = decoder.in_paste ? decode_pasted(bytes, length, decoder.settings, timed_out)
                                          : decode_key(bytes, length, decoder.settings, timed_out);
    if (decoded.length == 0) return 0;
    decoder.bytes.erase(0, decoded.length);
    if (decoded.key == key::paste_start) decoder.in_paste = true;
    if (decoded.key == key::paste_end) decoder.in_paste = false;
    return decoded.key;
}

bool decoder_waiting(const KeyDecoder& decoder) {
    return !decoder.bytes.empty() && !waits_for_paste_closing(decoder);
}
