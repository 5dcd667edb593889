// search_command: not built yet; the key beeps like an unbound one.
#include "viewer/commands.h"

Next search_command(Session& session) { return unbound_key(session); }
