// show_help: not built yet; the key beeps like an unbound one.
#include "viewer/commands.h"

Next show_help(Session& session) { return unbound_key(session); }
