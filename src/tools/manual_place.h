// Where the installed manual, MANUAL.DOC, is to be found.
#pragma once

#include <string>

// The manual's folder under the prefix this program runs from (bin/pemrod
// there), when the manual is there; else the folder the build installs it to.
std::string manual_place();
