// PC key codes: scan code x 256 + character, as a US keyboard gives them.
#pragma once

#include <cstdint>

namespace key {
constexpr uint16_t escape = 0x011B;
constexpr uint16_t backspace = 0x0E08;
constexpr uint16_t tab = 0x0F09, shift_tab = 0x0F00;
constexpr uint16_t enter = 0x1C0D;
constexpr uint16_t f1 = 0x3B00, f2 = 0x3C00, f3 = 0x3D00, f4 = 0x3E00, f5 = 0x3F00;
constexpr uint16_t f6 = 0x4000, f7 = 0x4100, f8 = 0x4200, f9 = 0x4300, f10 = 0x4400;
constexpr uint16_t shift_f1 = 0x5400;  // Shift+F1 to F10 run 0x5400 to 0x5D00
constexpr uint16_t home = 0x4700, up = 0x4800, page_up = 0x4900;
constexpr uint16_t left = 0x4B00, right = 0x4D00;
constexpr uint16_t end = 0x4F00, down = 0x5000, page_down = 0x5100;
constexpr uint16_t insert = 0x5200, del = 0x5300;
// A key that no command binds: unknown escape sequences.
constexpr uint16_t unbound = 0xFF00;
// Step undo and redo on the main screen.
constexpr uint16_t ctrl_u = 0x1615, ctrl_r = 0x1312;
// Ctrl+L: the screen is painted afresh wherever a key is awaited.
constexpr uint16_t ctrl_l = 0x260C;
// Ctrl+Z: the terminal's usual key to suspend a program.
constexpr uint16_t ctrl_z = 0x2C1A;
// Ctrl+Space, or Ctrl+2 or Ctrl+@: the byte 0x00.
constexpr uint16_t ctrl_space = 0x0300;
constexpr uint16_t ctrl_6 = 0x071E;  // Ctrl+6 or Ctrl+^: the byte 0x1E
constexpr uint16_t ctrl_f = 0x2106, ctrl_k = 0x250B, ctrl_y = 0x1519;
// Bytes in and out: Ctrl+W writes to a file, Ctrl+T reads one in; Ctrl+
// backslash (the byte 0x1C) replaces a match, Ctrl+] (0x1D) every one on.
constexpr uint16_t ctrl_w = 0x1117, ctrl_t = 0x1414;
constexpr uint16_t ctrl_backslash = 0x2B1C, ctrl_close_bracket = 0x1B1D;
// Ctrl+G, the BEL byte, which a terminal in raw mode passes on as a key.
constexpr uint16_t ctrl_g = 0x2207;
// Comparing with another file: open it, next and previous difference.
constexpr uint16_t ctrl_o = 0x180F, ctrl_n = 0x310E, ctrl_p = 0x1910;
// Ctrl+E: a value typed into the values window's picked line.
constexpr uint16_t ctrl_e = 0x1205;
// The brackets a terminal puts around pasted text; between them every
// character comes with scan code 0. The console hands the text on whole as
// one key, paste.
constexpr uint16_t paste_start = 0xFC00, paste_end = 0xFD00, paste = 0xFE00;
// From the backend after console_resize: never reaches a reader, but wakes
// the wait as Ctrl+L does.
constexpr uint16_t resized = 0xFB00;
}  // namespace key

// The characters read_char gives for the control keys that fields and
// windows heed; a function or cursor key gives 0, then its scan code.
namespace control_char {
constexpr uint8_t ctrl_g = 0x07, backspace = 0x08, tab = 0x09, line_feed = 0x0A, enter = 0x0D, escape = 0x1B;
}  // namespace control_char

// The key code for a character byte (ASCII, control characters and 0x7F);
// bytes from 0x80 up come with scan code 0.
uint16_t key_for_char(uint8_t character);
