#include "tests/support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <sstream>

namespace fz::test {

namespace {

void drain(int fd, std::string& into, bool& open) {
    std::array<char, 4096> buffer;
    ssize_t n = read(fd, buffer.data(), buffer.size());
    // End of file and a read error both end this stream.
    if (n <= 0) {
        open = false;
        return;
    }
    into.append(buffer.data(), static_cast<size_t>(n));
}

}  // namespace

std::string lastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last;
}

ProcessResult runProcess(const std::vector<std::string>& argv) {
    return runProcessSignalledAfter(argv, "", 0);
}

ProcessResult runScript(const std::string& script, const std::vector<std::string>& args) {
    // The fixtures sit in tests/ of the source tree.
    std::filesystem::path source =
        std::filesystem::path(FIZZLE_TEST_FIXTURES).parent_path().parent_path();
    const char* interpreter = script.ends_with(".py") ? "/usr/bin/python3" : "/bin/bash";
    std::vector<std::string> argv{interpreter, (source / script).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv);
}

ProcessResult runProcessSignalledAfter(const std::vector<std::string>& argv,
                                       const std::string& after, int signal) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent must drop its write ends, or the reads would never reach end of file.
    close(out[1]);
    close(err[1]);
    ProcessResult result;
    bool outOpen = true, errOpen = true;
    // Signal 0 means none is wanted, so it counts as already sent.
    bool signalled = signal == 0;
    while (outOpen || errOpen) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) break;
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) drain(out[0], result.out, outOpen);
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) drain(err[0], result.err, errOpen);
        // Searches all the text so far, so a marker split over two reads is still found.
        if (!signalled && result.err.find(after) != std::string::npos) {
            kill(pid, signal);
            signalled = true;
        }
    }
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace fz::test
