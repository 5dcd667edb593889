// edit_byte: not built yet; the key beeps like an unbound one.
#include "viewer/commands.h"

Next edit_byte(Session& session) { return unbound_key(session); }
