// What every command of the key loop looks like.
#pragma once

#include "session/session.h"

// What the key loop does after a command.
enum class Next { stay, quit };

using Command = Next (*)(Session&);
