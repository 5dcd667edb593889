// The narrow seam between the console and the world outside: a terminal, or
// a script of keys in the tests.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

class Backend {
   public:
    virtual ~Backend() = default;

    // Brings the display up to date with the screen, cursor included.
    virtual void present(const Screen& screen) = 0;
    // A PC key code if one arrives within timeout_ms (negative: wait as long
    // as it takes); 0 when none came.
    virtual uint16_t next_key(int timeout_ms) = 0;
    // A clock in milliseconds that only goes forward, for timing what the
    // user waits on.
    virtual int64_t now_ms() = 0;

    virtual void tone_on(int hz) = 0;
    virtual void tone_off() = 0;
    virtual void pause_ms(int ms) = 0;

    // Gives the terminal back in its normal mode (for a child program) and
    // takes it again with a full repaint.
    virtual void suspend() {}
    virtual void resume(const Screen&) {}
    // Stops the program as the terminal's suspend key would; it goes on
    // when continued, with the terminal taken again and painted whole.
    virtual void stop() {}
    // Paints the whole screen afresh, whatever the display is thought to
    // show: another program may have written over it.
    virtual void repaint_all(const Screen&) {}
    // Takes what comes from now on as keys again, for a paste whose
    // closing bracket never came; false when the paste cannot be judged
    // yet (the terminal shows no screen to judge it on) and goes on.
    virtual bool end_paste() { return true; }
    // Puts text on the clipboard of the terminal, where it takes that from
    // a program; elsewhere nothing happens.
    virtual void set_clipboard(const std::string&) {}
};
