#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace fizzle {

// Clock values of the device's local date and time (time zone and daylight saving included),
// counted as if that local time were seconds after 1970-01-01 00:00:00. Day numbers therefore
// change at local midnight. Whole-unit values drop the fraction (toward zero).
class TimeUtil {
public:
    static std::int64_t GetCurrentTime();         // seconds; 64 bits, so past 2038 too
    static int GetCurrentTimeInDays();            // days
    static std::int64_t GetCurrentTimeInMills();  // milliseconds
    static double GetCurrentTimeInDouble();       // seconds with fraction
    static double GetCurrentTimeInMinutes();
    static double GetCurrentTimeInHours();

    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Replaces the system clock (tests); an empty function restores it, as does resetClock().
    static void setClockForTests(Clock clock);
    static void resetClock();

    // Moves every value above by this many seconds (the developer flag --clock-offset); it
    // applies on top of a test clock too. 0 restores the device's reading.
    static void setClockOffset(std::chrono::seconds offset);
    static std::chrono::seconds clockOffset();
};

}  // namespace fizzle
