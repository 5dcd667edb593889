// Runs a test inside a directory: pemrod.dat always lives in the current one.
#pragma once

#include <unistd.h>

#include <string>

class InDirectory {
   public:
    explicit InDirectory(const std::string& dir) {
        if (getcwd(previous, sizeof previous) == nullptr) previous[0] = 0;
        entered = chdir(dir.c_str()) == 0;
    }
    ~InDirectory() {
        if (previous[0] && chdir(previous) != 0) previous[0] = 0;
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;
    bool entered = false;

   private:
    char previous[4096];
};
