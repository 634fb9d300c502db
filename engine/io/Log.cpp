/*
 * Formats each message into a single line and sends it either to the live captures or to stderr.
 * One mutex covers both routes, so lines from different threads do not mix and captures can come
 * and go while others log. The mutex is not recursive, so code holding it must not log.
 */
#include "engine/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace fz {

namespace {

// Guards stderr writes, the capture list and every capture's lines.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& liveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::string formatLine(LogLevel level, std::string_view message) {
    std::string line = level == LogLevel::Error ? "[error] " : "[info] ";
    line.append(message);
    // One entry is one line, whatever the message held.
    std::replace(line.begin(), line.end(), '\n', ' ');
    // A "\r\n" in the message thus becomes two spaces.
    std::replace(line.begin(), line.end(), '\r', ' ');
    return line;
}

}  // namespace

namespace detail {

void writeLogLine(LogLevel level, std::string_view message) {
    std::string line = formatLine(level, message);
    std::lock_guard lock(logMutex());
    auto& captures = liveCaptures();
    if (!captures.empty()) {
        for (LogCapture* capture : captures) capture->lines_.push_back(line);
        // Any live capture silences stderr.
        return;
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace detail

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex());
    liveCaptures().push_back(this);
}

// Taken off the list under the lock, so no writer can still be adding to a capture that is going
// away.
LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    auto& captures = liveCaptures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Each call refreshes the same snapshot, so the contents behind an earlier returned reference
// change too.
const std::vector<std::string>& LogCapture::lines() const {
    std::lock_guard lock(logMutex());
    snapshot_ = lines_;
    return snapshot_;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(logMutex());
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

// Leaves the snapshot handed out by lines() as it was until the next call.
void LogCapture::clear() {
    std::lock_guard lock(logMutex());
    lines_.clear();
}

}  // namespace fz
