// goto_percent: not built yet; the key beeps like an unbound one.
#include "viewer/commands.h"

Next goto_percent(Session& session) { return unbound_key(session); }
