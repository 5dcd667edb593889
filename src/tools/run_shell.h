// Starting the user's command interpreter as a child and waiting for it.
#pragma once

#include <string>

enum class ShellResult { ran, not_found, failed };

// The interpreter to start: SHELL, or /bin/sh when it is unset or empty.
std::string shell_name();

// Where a program name leads. A name with a '/' stands as it is; a bare name
// is looked up in the absolute directories of path_list only, so nothing in
// the current directory runs by accident. 0 with the file in found, else the
// error number: ENOENT when it is nowhere, EACCES when only found unrunnable.
int find_program(const std::string& name, const char* path_list, std::string& found);

// Runs the interpreter with no arguments and the program's own environment
// and waits for it to end; its exit status does not matter. The editor
// ignores SIGINT and SIGQUIT meanwhile, which the child gets at default.
ShellResult run_shell();
