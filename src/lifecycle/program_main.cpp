// program_main: not built yet.
#include "lifecycle/start_up.h"

int program_main(int, char**) { return 1; }
