#pragma once

#include <string>
#include <vector>

namespace fz::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The last line of a program's output that is not empty: where the game prints its report.
std::string lastLine(const std::string& text);

// Runs a program (no shell) and collects what it prints.
ProcessResult runProcess(const std::vector<std::string>& argv);
// Runs one of the source tree's scripts (a path such as "tools/clock_trial.sh") with bash, or
// with python3 when it ends in ".py".
ProcessResult runScript(const std::string& script, const std::vector<std::string>& args);
// The same, sending the program `signal` once its standard error holds `after` (so the signal
// comes at a known point of the run, not at some moment of the machine's choosing).
ProcessResult runProcessSignalledAfter(const std::vector<std::string>& argv,
                                       const std::string& after, int signal);

}  // namespace fz::test
