// show_status: not built yet; the key beeps like an unbound one.
#include "viewer/commands.h"

Next show_status(Session& session) { return unbound_key(session); }
