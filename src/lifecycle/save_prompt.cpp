// save_prompt: not built yet; changes are kept.
#include "lifecycle/quit_prompt.h"

SaveAnswer save_prompt(Session&) { return SaveAnswer::keep; }
