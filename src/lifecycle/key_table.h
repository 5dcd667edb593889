// The program's key table: every key of every screen, the command bound to
// it and what it does. The key loop, the legend, the key list and --help
// all read it.
#pragma once

#include "viewer/key_binding.h"

const KeyTable& key_table();
