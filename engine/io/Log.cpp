#include "engine/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/io/Excerpt.h"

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

constexpr size_t kMaxLineBytes = 4096;

// C0 controls but the tab, DEL, and C1 controls as UTF-8 (U+0080..U+009F, which a terminal
// may obey too): the length of the one at `at`, 0 for none.
size_t controlLength(std::string_view text, size_t at) {
    auto c = static_cast<unsigned char>(text[at]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) return 1;
    if (c == 0xc2 && at + 1 < text.size()) {
        auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9f) return 2;
    }
    return 0;
}

std::string formatLine(LogLevel level, std::string_view message) {
    // Whatever a message quotes (a name, a path from a file), a line stays readable.
    std::string text = textExcerpt(message, kMaxLineBytes);
    // One entry is one line, whatever the message held.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return (level == LogLevel::Error ? "[error] " : "[info] ") + escapeControls(text);
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t control = controlLength(text, i);
        if (control == 0) {
            shown.push_back(text[i]);
            continue;
        }
        for (size_t k = 0; k < control; ++k) {
            shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[i + k]));
        }
        i += control - 1;
    }
    return shown;
}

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
