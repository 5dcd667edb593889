// Turns the bytes a terminal sends for its keys into PC key codes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct KeySequence {
    const char* bytes;
    uint16_t key;
};

// Every escape sequence with a PC key, as xterm, tmux, GNU screen, rxvt and
// the Linux console send them; all are accepted whatever TERM says.
std::span<const KeySequence> key_sequences();

struct DecoderSettings {
    uint8_t erase_char = 0x7F;  // the terminal's erase key (VERASE)
    bool utf8 = true;           // the locale's input is UTF-8
};

// length: how many bytes the key took; 0 when the bytes so far begin a key
// that is not complete yet.
struct DecodedKey {
    uint16_t key;
    int length;
};

// The first key in bytes. timed_out says no more bytes came in time, so an
// unfinished start (a lone ESC, half a sequence) is taken as it stands.
// Every key it gives is non-zero.
DecodedKey decode_key(const uint8_t* bytes, int length, const DecoderSettings& settings, bool timed_out);

// Bytes as they arrive, keys as they are complete.
struct KeyDecoder {
    DecoderSettings settings;
    std::string bytes;
    bool in_paste = false;  // between the brackets of a paste
};

void decoder_add(KeyDecoder& decoder, const uint8_t* bytes, int length);
// The next key, or 0 when the bytes held (if any) do not make one yet.
uint16_t decoder_take(KeyDecoder& decoder, bool timed_out);
// Bytes are held that the timeout would settle. Inside a paste, the start
// of its closing bracket waits for the rest without a timeout.
bool decoder_waiting(const KeyDecoder& decoder);
