// stop_command: Ctrl+Z suspends the program, as in any other terminal program.
#include "console/console.h"
#include "tools/tools.h"

Next stop_command(Session&) {
    console_stop();
    return Next::stay;
}
