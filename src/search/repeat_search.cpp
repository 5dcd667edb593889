// repeat_search: not built yet; the key beeps like an unbound one.
#include "viewer/commands.h"

Next repeat_search(Session& session) { return unbound_key(session); }
