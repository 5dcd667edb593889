// The program's entry point: all of it is in program_main.
#include "lifecycle/start_up.h"

int main(int argc, char** argv) {
    return program_main(argc, argv);
}
