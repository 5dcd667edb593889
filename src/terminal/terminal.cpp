// The console on a real terminal: its description read once through
// terminfo, its modes set with termios, cells drawn by terminal_output, keys
// read as bytes and decoded here.
#include "terminal/terminal.h"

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

#include "console/backend.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_strings.h"
#include "terminal/terminfo.h"

namespace {

constexpr int escape_wait_ms = 50;  // a lone ESC is known for one when nothing follows this soon
// The grid's last row holds only the blank bottom bar: a terminal one row
// shorter shows the rest.
constexpr int smallest_rows = least_rows - 1;

class TerminalBackend : public Backend {
   public:
    void present(const Screen& screen) override;
    uint16_t next_key(int timeout_ms) override;
    int64_t now_ms() override;
    void tone_on(int hz) override;
    void tone_off() override;
    void pause_ms(int ms) override;
    void suspend() override;
    void resume(const Screen& screen) override;
    void repaint_all(const Screen& screen) override;
    void set_clipboard(const std::string& text) override;
    void stop() override;
    bool end_paste() override;
};

struct Terminal {
    bool open = false;
    termios saved_modes{};
    termios program_modes{};
    TerminalBackend backend;
    KeyDecoder decoder;
    TerminalStrings strings;
    bool utf8 = false;
    bool speaker = false;   // the Linux console's own tone (KIOCSOUND) works here
    bool sounding = false;  // the speaker is on: a pause times a real tone
    int height = 0, width = 0;
    bool too_small = false;
    long partial_deadline = 0;  // when held bytes stop waiting for the rest of their key
    bool ending = false;
    int end_status = 0;
    std::string paste_on, paste_off;  // bracketed paste; empty where the terminal has none
    bool notice_paste = false;        // a paste is coming in while the notice shows
    std::string clipboard;            // OSC 52 in terminfo's form; empty where none is known
};

Terminal terminal;
void (*end_handler)(EndCause) = nullptr;

long now_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

void show_size_notice() {
    char notice[120];
    snprintf(notice, sizeof notice, "Pemrod needs %dx%d; this terminal is %dx%d.\n%s", least_columns,
             smallest_rows, terminal.width, terminal.height,
             "Make it larger to go on, or press ESC to leave.");
    output_notice(notice, terminal.height, terminal.width);
    output_send(STDOUT_FILENO);
}

std::string restore_text();

// The modes the drawing depends on, as the program has them: insert mode
// off, the keypad and the cursor keys in their normal mode (the keys are
// decoded in either), no mouse tracking nor focus reports, the scrolling
// region the whole screen, origin mode off, autowrap as the description
// says. A program run from the shell, or one that wrote over the screen,
// may have left any of them set. From terminfo where it has the strings;
// else, where the terminal is of VT100's kind, its private modes, all in
// one reset, each once: the mouse's are the four kinds of tracking, focus
// reports and SGR reports (with tracking off no other report comes), so
// terminfo's own mouse reset, which names two of them, goes unsent.
std::string modes_text() {
    const TerminalStrings& strings = terminal.strings;
    bool vt100 = strings.vt100_modes;
    std::string text = strings.insert_off;
    text += strings.keypad_off.empty() && vt100 ? "\033>" : strings.keypad_off;
    if (vt100) {
        // Resetting origin mode homes the cursor: whatever follows places it.
        text += strings.keypad_off.find("\033[?1l") == std::string::npos ? "\033[?1;6" : "\033[?6";
        text += strings.has_mouse ? ";9;1000;1002;1003;1004;1006l" : "l";
    }
    if (!vt100 || !strings.has_mouse) text += strings.mouse_off;
    // Setting the region homes the cursor too.
    if (strings.scroll_region.present() && terminal.height > 0)
        numbered_append(text, strings.scroll_region, 0, terminal.height - 1);
    if (strings.auto_margins)
        text += strings.margins_on.empty() && vt100 ? "\033[?7h" : strings.margins_on;
    else
        text += strings.margins_off;
    return text;
}

// Takes the terminal's size afresh and shows the screen whole (now, or at
// the next present when paint_now is false), or the notice when the
// terminal is too small for it.
void take_size(const Screen& screen, bool paint_now = true) {
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        terminal.height = size.ws_row;
        terminal.width = size.ws_col;
    } else {
        terminal.height = terminfo_number("lines") > 0 ? terminfo_number("lines") : 24;
        terminal.width = terminfo_number("cols") > 0 ? terminfo_number("cols") : 80;
    }
    terminal.too_small = terminal.width < least_columns || terminal.height < smallest_rows;
    signals_set_restore_text(restore_text().c_str());
    // Each whole paint starts from the modes the drawing expects.
    output_raw(modes_text());
    output_forget();
    if (terminal.too_small)
        show_size_notice();
    else if (paint_now)
        terminal.backend.present(screen);
}

void send_text(const std::string& text) {
    output_raw(text);
    output_send(STDOUT_FILENO);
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

// True when the terminal took a size the grid is not: the grid takes it
// and the program lays its screen out again. A terminal too small keeps
// the grid as it is until it grows.
bool serve_signals() {
    if (int sig = pending_end_signal()) end_program(cause_of(sig), 128 + sig);
    if (!take_resize()) return false;
    const Screen& screen = console_screen();
    take_size(screen, false);
    int columns = std::max(terminal.width, least_columns), rows = std::max(terminal.height, least_rows);
    if (terminal.too_small || (columns == screen.columns && rows == screen.rows)) {
        if (!terminal.too_small) terminal.backend.present(screen);
        return false;
    }
    console_resize(columns, rows);
    return true;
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
// A paste begun at the notice is dropped to its end, even once the screen
// is back, so its text never arrives as typed keys. One begun before the
// notice still needs its closing bracket, or the field waiting for it
// would take every later key as pasted text.
bool refuse_key_unseen(uint16_t key) {
    if (key == 0 || !(terminal.too_small || terminal.notice_paste)) return false;
    if (key == key::paste_end) {
        bool own = terminal.notice_paste;
        terminal.notice_paste = false;
        return own;
    }
    if (terminal.notice_paste || (terminal.decoder.in_paste && key != key::paste_start)) return true;
    if (key == key::escape) end_program(EndCause::left_too_small, 0);
    if (key == key::ctrl_l)
        take_size(console_screen());
    else
        send_text(terminal.strings.bell);
    terminal.notice_paste = key == key::paste_start;
    return true;
}

// Bracketed paste where the description names it, or where the type is one
// known to have it (descriptions often leave it out).
void find_paste_strings(const char* type) {
    terminal.paste_on.clear();
    terminal.paste_off.clear();
    const char* on = terminfo_string("BE");
    const char* off = terminfo_string("BD");
    if (on && off) {
        terminal.paste_on = terminfo_sent(on);
        terminal.paste_off = terminfo_sent(off);
        return;
    }
    for (const char* family : {"xterm", "tmux", "screen", "rxvt"})
        if (strncmp(type, family, strlen(family)) == 0) {
            terminal.paste_on = "\033[?2004h";
            terminal.paste_off = "\033[?2004l";
            return;
        }
}

// OSC 52 where the description names it (Ms), or under tmux, which takes
// it when its set-clipboard allows and drops it otherwise. Elsewhere the
// sequence is never sent: the Linux console, for one, would show it as text.
void find_clipboard_string() {
    const char* set = terminfo_string("Ms");
    const char* tmux = getenv("TMUX");
    terminal.clipboard = set ? set : tmux && *tmux ? "\033]52;%p1%s;%p2%s\007" : "";
}

std::string base64(const std::string& text) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((text.size() + 2) / 3 * 4);
    for (size_t i = 0; i < text.size(); i += 3) {
        size_t left = text.size() - i;
        uint32_t group = static_cast<uint8_t>(text[i]) << 16;
        if (left > 1) group |= static_cast<uint8_t>(text[i + 1]) << 8;
        if (left > 2) group |= static_cast<uint8_t>(text[i + 2]);
        encoded += digits[group >> 18 & 63];
        encoded += digits[group >> 12 & 63];
        encoded += left > 1 ? digits[group >> 6 & 63] : '=';
        encoded += left > 2 ? digits[group & 63] : '=';
    }
    return encoded;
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

// What gives the terminal back on the paths that cannot ask the renderer:
// a fatal signal, a stop. As on ending, the cursor is left at the start of
// the bottom row, erased: without an alternate screen to leave, the shell
// would write where the cursor stood, inside the screen.
std::string restore_text() {
    const TerminalStrings& strings = terminal.strings;
    std::string text = terminal.paste_off + modes_text() + strings.plain.whole;
    if (terminal.height > 0) {
        numbered_append(text, strings.move, terminal.height - 1, 0);
        text += strings.erase_line;
    }
    return text + strings.cursor_shown + strings.leave_screen;
}

std::string take_text() {
    const TerminalStrings& strings = terminal.strings;
    // The renderer shows or hides the cursor with its first paint. The modes
    // follow with the size (take_size): sent before entering the screen,
    // resetting origin mode would home the cursor that entering saves.
    return strings.enter_screen + strings.alt_enable + terminal.paste_on;
}

// Raw: every key as its bytes, no echo, no signals from keys, output as sent.
termios program_modes(const termios& saved) {
    termios modes = saved;
    modes.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_oflag &= ~OPOST;
    modes.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag &= ~(CSIZE | PARENB);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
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

// Each way out that the user chose clears the screen in attribute 0x07
// first; one from outside leaves it as it was.
bool cleared_for_the_end(const Screen& screen) {
    for (const Cell& cell : screen.cells)
        if (!(cell == Cell{' ', 0x07})) return false;
    return true;
}

void open_speaker() {
    terminal.speaker = ioctl(STDOUT_FILENO, KIOCSOUND, 0) == 0;
}

}  // namespace

void TerminalBackend::present(const Screen& screen) {
    if (!terminal.open || terminal.too_small) return;
    output_screen(screen, terminal.height, terminal.width);
    output_send(STDOUT_FILENO);
}

uint16_t TerminalBackend::next_key(int timeout_ms) {
    if (terminal.ending) end_program(EndCause::terminate, terminal.end_status);
    long deadline = timeout_ms >= 0 ? now_ms() + timeout_ms : -1;
    for (;;) {
        if (serve_signals()) return key::resized;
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

// While the size notice shows, the user is busy with the terminal's size,
// not with the paste: its wait starts again once the screen is back.
bool TerminalBackend::end_paste() {
    if (terminal.too_small) return false;
    terminal.decoder.in_paste = false;
    terminal.notice_paste = false;
    return true;
}

int64_t TerminalBackend::now_ms() {
    return ::now_ms();
}

// Only the Linux console's speaker gives a tone to time; elsewhere a beep
// is the terminal's bell, sent at once, and nothing waits.
void TerminalBackend::tone_on(int hz) {
    if (terminal.speaker && hz > 0) {
        terminal.sounding = ioctl(STDOUT_FILENO, KIOCSOUND, 1193180 / hz) == 0;
        if (terminal.sounding) return;
    }
    send_text(terminal.strings.bell);
}

void TerminalBackend::tone_off() {
    if (terminal.sounding) ioctl(STDOUT_FILENO, KIOCSOUND, 0);
    terminal.sounding = false;
}

void TerminalBackend::pause_ms(int ms) {
    if (!terminal.sounding) return;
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
    // The shell's text should not come out in the colours of the last cell drawn.
    output_raw(terminal.strings.plain.whole + terminal.strings.cursor_shown + terminal.paste_off);
    output_forget();
    output_send(STDOUT_FILENO);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.saved_modes);
    signals_hand_over(true);
    terminal.decoder = KeyDecoder{terminal.decoder.settings, {}};
}

void TerminalBackend::resume(const Screen& screen) {
    if (!terminal.open) return;
    signals_hand_over(false);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.program_modes);
    // Taken again as at the start: a program run from the shell may have
    // left the alternate screen (less does on its way out) or the character
    // sets chosen otherwise. Where the screen is already taken, taking it
    // again changes nothing the paint below does not redo.
    send_text(take_text());
    // The child may have left the terminal at another size, and a child in
    // a process group of its own had the resize signals: then the screen
    // is shown once laid out for it.
    take_size(screen, false);
    if (terminal.too_small) return;
    if (std::max(terminal.width, least_columns) != screen.columns ||
        std::max(terminal.height, least_rows) != screen.rows)
        note_resize();
    else
        terminal.backend.present(screen);
}

void TerminalBackend::repaint_all(const Screen& screen) {
    if (!terminal.open) return;
    // Whatever wrote over the screen may have chosen other character sets.
    send_text(terminal.strings.alt_enable);
    take_size(screen);
}

void TerminalBackend::set_clipboard(const std::string& text) {
    if (!terminal.open || terminal.clipboard.empty()) return;
    send_text(terminfo_fill_text(terminal.clipboard.c_str(), "c", base64(text).c_str()));
}

// As the terminal's suspend key does, the whole process group stops; the
// stop's handler gives the terminal back and takes it again.
void TerminalBackend::stop() {
    if (terminal.open) kill(0, SIGTSTP);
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
    terminal.utf8 = locale_is_utf8();
    if (!terminfo_load(type)) {
        error = std::string("Unknown terminal type \"") + type + "\".";
        return false;
    }
    if (!read_terminal_strings(terminal.strings, terminal.utf8)) {
        terminfo_unload();
        error = std::string("The terminal type \"") + type + "\" cannot place the cursor.";
        return false;
    }
    // Under tmux a TERM of the terminal outside may have been kept; tmux
    // repeats an ASCII glyph only.
    if (getenv("TMUX")) terminal.strings.repeat_utf8 = false;
    if (!signals_install(STDIN_FILENO, terminal.saved_modes)) {
        terminfo_unload();
        error = "Pemrod cannot watch for signals.";
        return false;
    }
    terminal.program_modes = program_modes(terminal.saved_modes);
    find_paste_strings(type);
    find_clipboard_string();
    signals_set_restore_text(restore_text().c_str());
    signals_set_take(take_text().c_str(), terminal.program_modes);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.program_modes);
    output_prepare(terminal.strings);
    output_raw(take_text());
    open_speaker();
    terminal.sounding = false;
    terminal.decoder = KeyDecoder{};
    terminal.decoder.settings = {erase_char(terminal.saved_modes), terminal.utf8};
    terminal.ending = false;
    terminal.notice_paste = false;
    terminal.open = true;
    static bool exit_hook = false;
    if (!exit_hook) exit_hook = atexit(terminal_close) == 0;
    // The size first: the console's grid takes it. Nothing is on the grid
    // yet; the first present clears the terminal and paints it whole, so a
    // blank screen sent now would only cost time.
    take_size(console_screen(), false);
    console_attach(&terminal.backend, terminal.width, terminal.height);
    return true;
}

void terminal_close() {
    if (!terminal.open) return;
    terminal.open = false;
    if (terminal.speaker) ioctl(STDOUT_FILENO, KIOCSOUND, 0);
    bool cleared = false;
    if (console_backend() == &terminal.backend) {
        cleared = cleared_for_the_end(console_screen());
        console_attach(nullptr);
    }
    output_raw(modes_text());
    output_finish(terminal.height, cleared);
    output_raw(terminal.paste_off + terminal.strings.leave_screen + terminal.strings.cursor_shown);
    output_send(STDOUT_FILENO);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.saved_modes);
    signals_remove();
    terminfo_unload();
}

void set_end_handler(void (*handler)(EndCause cause)) {
    end_handler = handler;
}
