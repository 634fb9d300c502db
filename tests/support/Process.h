#pragma once

#include <string>
#include <vector>

namespace fz::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs a program (no shell) and collects what it prints.
ProcessResult runProcess(const std::vector<std::string>& argv);

}  // namespace fz::test
