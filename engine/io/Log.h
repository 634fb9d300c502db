#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fz {

enum class LogLevel { Info, Error };

namespace detail {
// Writes one line ("[info] ..." / "[error] ...") to stderr, or to the active LogCaptures: at
// most 4 KiB of the message, its control characters escaped. Safe to call from any thread.
void writeLogLine(LogLevel level, std::string_view message);
}  // namespace detail

template <class... A>
void logInfo(fmt::format_string<A...> f, A&&... a) {
    detail::writeLogLine(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}

template <class... A>
void logError(fmt::format_string<A...> f, A&&... a) {
    detail::writeLogLine(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// The text with control characters shown as "\x1b": what comes from outside (a stored value, a
// file, a command line) never drives the terminal. Every log line is shown so, its line breaks
// turned into spaces first.
std::string escapeControls(std::string_view text);

// For tests: while one or more captures live, log lines go to every live capture instead of
// stderr. Each line is kept as it would have been printed, prefix included.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy, so that a line logged by another thread meanwhile cannot invalidate it.
    const std::vector<std::string>& lines() const;
    bool contains(std::string_view fragment) const;
    void clear();

private:
    friend void detail::writeLogLine(LogLevel, std::string_view);
    mutable std::vector<std::string> snapshot_;
    std::vector<std::string> lines_;
};

}  // namespace fz
