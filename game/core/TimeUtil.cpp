#include "game/core/TimeUtil.h"

#include <time.h>

#include <mutex>

namespace fizzle {

namespace {

using std::chrono::system_clock;

std::mutex& clockMutex() {
    static std::mutex mutex;
    return mutex;
}

TimeUtil::Clock& clockOverride() {
    static TimeUtil::Clock clock;
    return clock;
}

std::chrono::seconds& offsetSlot() {
    static std::chrono::seconds offset{0};
    return offset;
}

system_clock::time_point now() {
    TimeUtil::Clock clock;
    std::chrono::seconds offset;
    {
        std::lock_guard lock(clockMutex());
        clock = clockOverride();
        offset = offsetSlot();
    }
    return (clock ? clock() : system_clock::now()) + offset;
}

// Microseconds of local wall-clock time since 1970-01-01 00:00 local: the UTC instant plus the
// zone's offset (daylight saving included) at that instant.
std::int64_t localMicros() {
    auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now().time_since_epoch()).count();
    // Floor, so the offset is looked up for the second that holds this instant.
    time_t seconds = static_cast<time_t>(micros / 1'000'000 - (micros % 1'000'000 < 0 ? 1 : 0));
    tzset();  // follow a time zone change while running
    struct tm local {};
    long offset = localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0;
    return micros + static_cast<std::int64_t>(offset) * 1'000'000;
}

}  // namespace

std::int64_t TimeUtil::GetCurrentTime() {
    return localMicros() / 1'000'000;
}

int TimeUtil::GetCurrentTimeInDays() {
    return static_cast<int>(localMicros() / (86'400LL * 1'000'000));
}

std::int64_t TimeUtil::GetCurrentTimeInMills() {
    return localMicros() / 1'000;
}

double TimeUtil::GetCurrentTimeInDouble() {
    return static_cast<double>(localMicros()) / 1e6;
}

double TimeUtil::GetCurrentTimeInMinutes() {
    return static_cast<double>(localMicros()) / 60e6;
}

double TimeUtil::GetCurrentTimeInHours() {
    return static_cast<double>(localMicros()) / 3600e6;
}

void TimeUtil::setClockForTests(Clock clock) {
    std::lock_guard lock(clockMutex());
    clockOverride() = std::move(clock);
}

void TimeUtil::resetClock() {
    setClockForTests({});
}

void TimeUtil::setClockOffset(std::chrono::seconds offset) {
    std::lock_guard lock(clockMutex());
    offsetSlot() = offset;
}

std::chrono::seconds TimeUtil::clockOffset() {
    std::lock_guard lock(clockMutex());
    return offsetSlot();
}

}  // namespace fizzle
