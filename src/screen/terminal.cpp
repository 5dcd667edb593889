// The console on a real terminal through ncursesw: cells written by
// difference (by terminal_output on UTF-8 terminals, by ncurses on others),
// keys read as bytes and decoded here, never by ncurses.
#define NCURSES_WIDECHAR 1
#include "screen/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "screen/backend.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/key_decoder.h"
#include "screen/keys.h"
#include "screen/terminal_colours.h"
#include "screen/terminal_output.h"
#include "screen/terminal_signals.h"

namespace {

constexpr int escape_wait_ms = 50;  // a lone ESC is known for one when nothing follows this soon

class TerminalBackend : public Backend {
   public:
    void present(const Screen& screen) override;
    uint16_t next_key(int timeout_ms) override;
    void tone_on(int hz) override;
    void tone_off() override;
    void pause_ms(int ms) override;
    void suspend() override;
    void resume(const Screen& screen) override;
    void repaint_all(const Screen& screen) override;
};

struct Terminal {
    bool open = false;
    SCREEN* curses = nullptr;
    termios saved_modes{};
    TerminalBackend backend;
    KeyDecoder decoder;
    bool utf8 = false;
    bool direct = false;  // terminal_output draws, not ncurses
    int colours = 0;
    short pairs[16][16] = {};  // colour pair of each foreground and background, 0 until used
    short next_pair = 1;
    bool speaker = false;  // the Linux console's own tone (KIOCSOUND) works here
    Screen shown;          // what the terminal shows, when shown_valid
    bool shown_valid = false;
    bool too_small = false;
    long partial_deadline = 0;  // when held bytes stop waiting for the rest of their key
    bool ending = false;
    int end_status = 0;
    std::string paste_on, paste_off;  // bracketed paste; empty where the terminal has none
    bool notice_paste = false;        // a paste is coming in while the notice shows
};

Terminal terminal;
void (*end_handler)(EndCause) = nullptr;

long now_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

short pair_for(int foreground, int background) {
    short& pair = terminal.pairs[foreground][background];
    if (pair == 0 && terminal.next_pair < COLOR_PAIRS &&
        init_pair(terminal.next_pair, static_cast<short>(foreground), static_cast<short>(background)) == OK)
        pair = terminal.next_pair++;
    return pair;  // when the pairs run out: the terminal's default colours
}

// The line-drawing piece ncurses has for a box character, for terminals
// without Unicode; nullptr for the others.
const cchar_t* line_piece(uint8_t byte) {
    switch (byte) {
        case 0xB3: return WACS_VLINE;
        case 0xC4: return WACS_HLINE;
        case 0xBA: return WACS_D_VLINE;
        case 0xCD: return WACS_D_HLINE;
        case 0xDA:
        case 0xD5:
        case 0xD6: return WACS_ULCORNER;
        case 0xBF:
        case 0xB7:
        case 0xB8: return WACS_URCORNER;
        case 0xC0:
        case 0xD3:
        case 0xD4: return WACS_LLCORNER;
        case 0xD9:
        case 0xBD:
        case 0xBE: return WACS_LRCORNER;
        case 0xC9: return WACS_D_ULCORNER;
        case 0xBB: return WACS_D_URCORNER;
        case 0xC8: return WACS_D_LLCORNER;
        case 0xBC: return WACS_D_LRCORNER;
        case 0xC3:
        case 0xC6:
        case 0xC7: return WACS_LTEE;
        case 0xB4:
        case 0xB5:
        case 0xB6: return WACS_RTEE;
        case 0xC2:
        case 0xD1:
        case 0xD2: return WACS_TTEE;
        case 0xC1:
        case 0xCF:
        case 0xD0: return WACS_BTEE;
        case 0xC5:
        case 0xD7:
        case 0xD8: return WACS_PLUS;
        case 0xCC: return WACS_D_LTEE;
        case 0xB9: return WACS_D_RTEE;
        case 0xCB: return WACS_D_TTEE;
        case 0xCA: return WACS_D_BTEE;
        case 0xCE: return WACS_D_PLUS;
    }
    return nullptr;
}

// A cell as ncurses takes it: always a printable glyph, never the byte.
void make_cchar(cchar_t& out, const Cell& cell) {
    TerminalStyle style = style_for_attribute(cell.attribute, terminal.colours);
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.reverse) attributes |= A_REVERSE;
    short pair = style.foreground >= 0 ? pair_for(style.foreground, style.background) : 0;
    wchar_t text[CCHARW_MAX + 1] = {};
    const cchar_t* piece = terminal.utf8 ? nullptr : line_piece(cell.character);
    if (piece) {
        attr_t piece_attributes = 0;
        short piece_pair = 0;
        getcchar(piece, text, &piece_attributes, &piece_pair, nullptr);
        attributes |= piece_attributes & A_ALTCHARSET;
    } else if (terminal.utf8) {
        text[0] = static_cast<wchar_t>(cp437_glyph(cell.character));
    } else {
        text[0] = static_cast<wchar_t>(cp437_ascii(cell.character));
    }
    setcchar(&out, text, attributes, pair, nullptr);
}

void draw_changed_cells(const Screen& screen) {
    cchar_t run[screen_columns];
    for (int row = 0; row < screen_rows; ++row) {
        int col = 0;
        while (col < screen_columns) {
            if (terminal.shown_valid && terminal.shown.cells[row][col] == screen.cells[row][col]) {
                ++col;
                continue;
            }
            int first = col;
            for (; col < screen_columns &&
                   !(terminal.shown_valid && terminal.shown.cells[row][col] == screen.cells[row][col]);
                 ++col) {
                make_cchar(run[col - first], screen.cells[row][col]);
                terminal.shown.cells[row][col] = screen.cells[row][col];
            }
            // Writing cells in place moves no cursor, so the last cell of the
            // screen cannot make the terminal scroll.
            mvwadd_wchnstr(stdscr, row, first, run, col - first);
        }
    }
    terminal.shown_valid = true;
}

void show_size_notice() {
    char notice[120];
    snprintf(notice, sizeof notice, "Pemrod needs 80x25; this terminal is %dx%d.\n%s", COLS, LINES,
             "Make it larger to go on, or press ESC to leave.");
    if (terminal.direct) {
        output_notice(notice, LINES, COLS);
        return;
    }
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    const char* line = notice;
    for (int row = 0; *line && row < LINES; ++row) {
        const char* end = strchrnul(line, '\n');
        mvwaddnstr(stdscr, row, 0, line, std::min<int>(static_cast<int>(end - line), COLS));
        line = *end ? end + 1 : end;
    }
    wmove(stdscr, 0, 0);
    wrefresh(stdscr);
}

// Takes the terminal's size afresh and shows the screen whole (now, or at
// the next present when paint_now is false), or the notice when the
// terminal is too small for it.
void take_size(const Screen& screen, bool paint_now = true) {
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    terminal.too_small = COLS < screen_columns || LINES < screen_rows;
    wclear(stdscr);
    terminal.shown_valid = false;
    if (terminal.too_small)
        show_size_notice();
    else if (paint_now)
        terminal.backend.present(screen);
}

// The end handler runs once; if it waits for a key or returns, the program
// ends here all the same.
[[noreturn]] void end_program(EndCause cause, int status) {
    if (!terminal.ending) {
        terminal.ending = true;
        terminal.end_status = status;
        if (end_handler) end_handler(cause);
    }
    terminal_close();
    exit(terminal.end_status);
}

EndCause cause_of(int sig) {
    switch (sig) {
        case SIGHUP: return EndCause::hang_up;
        case SIGQUIT: return EndCause::quit_signal;
        default: return EndCause::terminate;
    }
}

void serve_signals() {
    if (int sig = pending_end_signal()) end_program(cause_of(sig), 128 + sig);
    if (take_resize()) take_size(console_screen());
}

// Reads what the terminal has sent; false when it has gone away.
bool read_bytes() {
    uint8_t bytes[256];
    ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        decoder_add(terminal.decoder, bytes, static_cast<int>(count));
        return true;
    }
    return count < 0 && (errno == EINTR || errno == EAGAIN);
}

// A key while the size notice shows would act on a screen nobody sees; ESC
// leaves the program, Ctrl+L shows the notice again, a paste is one key.
bool refuse_key_unseen(uint16_t key) {
    if (!terminal.too_small || key == 0) return false;
    if (terminal.notice_paste) {
        terminal.notice_paste = key != key::paste_end;
        return true;
    }
    if (key == key::escape) end_program(EndCause::left_too_small, 0);
    if (key == key::ctrl_l)
        take_size(console_screen());
    else
        ::beep();
    terminal.notice_paste = key == key::paste_start;
    return true;
}

void send_raw(const std::string& text) {
    ssize_t ignored = write(STDOUT_FILENO, text.data(), text.size());
    (void)ignored;
}

// Bracketed paste where the description names it, or where the type is one
// known to have it (descriptions often leave it out).
void find_paste_strings(const char* type) {
    terminal.paste_on.clear();
    terminal.paste_off.clear();
    const char* on = tigetstr("BE");
    const char* off = tigetstr("BD");
    if (on && on != reinterpret_cast<char*>(-1) && off && off != reinterpret_cast<char*>(-1)) {
        terminal.paste_on = on;
        terminal.paste_off = off;
        return;
    }
    for (const char* family : {"xterm", "tmux", "screen", "rxvt"})
        if (strncmp(type, family, strlen(family)) == 0) {
            terminal.paste_on = "\033[?2004h";
            terminal.paste_off = "\033[?2004l";
            return;
        }
}

// Waits up to wait_ms (negative: for ever) for bytes or a signal and takes
// them in; false when nothing came.
bool wait_for_terminal(int wait_ms) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_wake_fd(), POLLIN, 0}};
    int ready = poll(watched, 2, wait_ms);
    if (ready < 0 && errno != EINTR) end_program(EndCause::terminal_lost, 128 + SIGHUP);
    if (ready <= 0) return ready < 0;
    if (watched[1].revents) signals_drain();
    if (watched[0].revents & POLLIN) {
        if (!read_bytes()) end_program(EndCause::terminal_lost, 128 + SIGHUP);
        terminal.partial_deadline = now_ms() + escape_wait_ms;
    } else if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        end_program(EndCause::terminal_lost, 128 + SIGHUP);
    }
    return true;
}

int wait_time(long deadline, long partial_deadline, long now) {
    long wait = -1;
    if (deadline >= 0) wait = deadline > now ? deadline - now : 0;
    if (partial_deadline >= 0) {
        long partial = partial_deadline > now ? partial_deadline - now : 0;
        if (wait < 0 || partial < wait) wait = partial;
    }
    return static_cast<int>(wait);
}

uint8_t erase_char(const termios& modes) {
    cc_t erase = modes.c_cc[VERASE];
    return erase == _POSIX_VDISABLE ? 0 : erase;
}

bool utf8_locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcmp(codeset, "UTF-8") == 0 || strcmp(codeset, "utf8") == 0);
}

// sgr0, cnorm and rmcup, for the fatal-signal path, which cannot ask ncurses.
void restore_text(char* text, size_t size) {
    snprintf(text, size, "%s", terminal.paste_off.c_str());
    for (const char* capability : {"sgr0", "cnorm", "rmcup"}) {
        const char* value = tigetstr(capability);
        if (value && value != reinterpret_cast<char*>(-1)) strncat(text, value, size - strlen(text) - 1);
    }
}

void set_modes() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    terminal.colours = has_colors() && start_color() == OK ? COLORS : 0;
    curs_set(1);  // last: sending cnorm, it flushes all ncurses holds
}

// Standard input and output must be a terminal, and TERM say which.
bool terminal_named(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "Pemrod needs a terminal for its input and output.";
        return false;
    }
    const char* type = getenv("TERM");
    if (!type || !*type) {
        error = "TERM is not set: Pemrod cannot tell what terminal this is.";
        return false;
    }
    return true;
}

bool has_capability(const char* name) {
    const char* value = tigetstr(name);
    return value && value != reinterpret_cast<char*>(-1);
}

void open_speaker() {
    terminal.speaker = ioctl(STDOUT_FILENO, KIOCSOUND, 0) == 0;
}

}  // namespace

void TerminalBackend::present(const Screen& screen) {
    if (!terminal.open || terminal.too_small) return;
    if (terminal.direct) {
        output_screen(screen, terminal.shown_valid ? &terminal.shown : nullptr, LINES, COLS);
        terminal.shown = screen;
        terminal.shown_valid = true;
        return;
    }
    draw_changed_cells(screen);
    wmove(stdscr, screen.cursor_row - 1, screen.cursor_col - 1);
    wrefresh(stdscr);
}

uint16_t TerminalBackend::next_key(int timeout_ms) {
    if (terminal.ending) end_program(EndCause::terminate, terminal.end_status);
    long deadline = timeout_ms >= 0 ? now_ms() + timeout_ms : -1;
    for (;;) {
        serve_signals();
        bool waiting = decoder_waiting(terminal.decoder);
        bool partial_expired = waiting && now_ms() >= terminal.partial_deadline;
        if (uint16_t key = decoder_take(terminal.decoder, partial_expired)) {
            if (refuse_key_unseen(key)) continue;
            return key;
        }
        int wait = wait_time(deadline, waiting ? terminal.partial_deadline : -1, now_ms());
        if (wait_for_terminal(wait)) continue;
        bool out_of_time = deadline >= 0 && now_ms() >= deadline;
        bool partial_due = waiting && now_ms() >= terminal.partial_deadline;
        if (out_of_time && !partial_due) return 0;
    }
}

void TerminalBackend::tone_on(int hz) {
    if (terminal.speaker && hz > 0)
        ioctl(STDOUT_FILENO, KIOCSOUND, 1193180 / hz);
    else
        ::beep();
}

void TerminalBackend::tone_off() {
    if (terminal.speaker) ioctl(STDOUT_FILENO, KIOCSOUND, 0);
}

void TerminalBackend::pause_ms(int ms) {
    timespec rest{ms / 1000, (ms % 1000) * 1000000L};
    while (ms > 0 && nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

// The child's output should start below what the program drew, so the
// alternate screen stays: the screen is shown, then only the terminal's
// modes go back to the shell's, cursor where the console cursor stands.
void TerminalBackend::suspend() {
    if (!terminal.open) return;
    present(console_screen());
    // ncurses has sent all it holds; the shell's text should not come out
    // in the colours of the last cell drawn.
    const char* attributes_off = tigetstr("sgr0");
    if (attributes_off && attributes_off != reinterpret_cast<char*>(-1)) {
        ssize_t ignored = write(STDOUT_FILENO, attributes_off, strlen(attributes_off));
        (void)ignored;
    }
    send_raw(terminal.paste_off);
    def_prog_mode();
    reset_shell_mode();
    signals_hand_over(true);
    terminal.decoder = KeyDecoder{terminal.decoder.settings, {}};
}

void TerminalBackend::resume(const Screen& screen) {
    if (!terminal.open) return;
    signals_hand_over(false);
    reset_prog_mode();
    send_raw(terminal.paste_on);
    clearok(curscr, TRUE);
    take_size(screen);  // the child may have left the terminal at another size
}

void TerminalBackend::repaint_all(const Screen& screen) {
    if (!terminal.open) return;
    clearok(curscr, TRUE);
    take_size(screen);
}

bool terminal_open(std::string& error) {
    if (terminal.open) return true;
    if (!terminal_named(error)) return false;
    const char* type = getenv("TERM");
    if (tcgetattr(STDIN_FILENO, &terminal.saved_modes) != 0) {
        error = "Pemrod cannot read the terminal's settings.";
        return false;
    }
    // Only the character set and the system's messages (strerror) come from
    // the user's language: each category loaded costs start-up time, and
    // LC_NUMERIC must stay "C" so that "%.2f" keeps its point.
    setlocale(LC_CTYPE, "");
    setlocale(LC_MESSAGES, "");
    terminal.utf8 = utf8_locale();
    // The handlers go in first, so ncurses installs none of its own.
    if (!signals_install(STDIN_FILENO, terminal.saved_modes)) {
        error = "Pemrod cannot watch for signals.";
        return false;
    }
    // newterm is the one reader of the terminal's description: for a type
    // it does not know it fails before sending a byte or changing a mode.
    terminal.curses = newterm(type, stdout, stdin);
    if (!terminal.curses) {
        signals_remove();
        error = std::string("Unknown terminal type \"") + type + "\".";
        return false;
    }
    if (!has_capability("cup")) {
        // Modes first: delscreen may send what newterm held, and it should
        // reach the terminal as the shell left it.
        tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.saved_modes);
        delscreen(terminal.curses);
        terminal.curses = nullptr;
        signals_remove();
        error = std::string("The terminal type \"") + type + "\" cannot place the cursor.";
        return false;
    }
    find_paste_strings(type);
    char text[256];
    restore_text(text, sizeof text);
    signals_set_restore_text(text);
    set_modes();
    terminal.direct = terminal.utf8 && output_prepare(terminal.colours);
    // What newterm and set_modes left in ncurses' buffer must go out before
    // anything written past it. Without a cnorm to flush it, doupdate, with
    // nothing to draw, only sends that and homes the cursor.
    if (terminal.direct && !has_capability("cnorm")) {
        clearok(curscr, FALSE);
        clearok(newscr, FALSE);
        doupdate();
    }
    open_speaker();
    terminal.decoder = KeyDecoder{};
    terminal.decoder.settings = {erase_char(terminal.saved_modes), terminal.utf8};
    terminal.next_pair = 1;
    memset(terminal.pairs, 0, sizeof terminal.pairs);
    terminal.ending = false;
    terminal.notice_paste = false;
    terminal.open = true;
    send_raw(terminal.paste_on);
    static bool exit_hook = false;
    if (!exit_hook) exit_hook = atexit(terminal_close) == 0;
    console_attach(&terminal.backend);
    // Nothing is on the console yet; the first present clears the terminal
    // and paints it whole, so a blank screen sent now would only cost time.
    take_size(console_screen(), false);
    return true;
}

void terminal_close() {
    if (!terminal.open) return;
    terminal.open = false;
    if (terminal.speaker) ioctl(STDOUT_FILENO, KIOCSOUND, 0);
    if (console_backend() == &terminal.backend) console_attach(nullptr);
    send_raw(terminal.paste_off);
    if (terminal.direct) output_finish(LINES);
    endwin();
    delscreen(terminal.curses);
    terminal.curses = nullptr;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.saved_modes);
    signals_remove();
}

void set_end_handler(void (*handler)(EndCause cause)) {
    end_handler = handler;
}
