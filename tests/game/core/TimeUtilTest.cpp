/*
 * Checks that the game's time functions report local wall-clock time, not UTC, in days, seconds
 * and finer units. Each test picks a zone with zone() and freezes the clock with at(), then
 * compares the results with values worked out from the UTC instant. Both the TZ variable and the
 * clock are process-wide, so the fixture puts them back.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/core/TimeUtil.h"

namespace fizzle {
namespace {

using namespace std::chrono;

// Sets the time zone and a fixed clock for one test; restores both afterwards.
class TimeUtilTest : public ::testing::Test {
protected:
    TimeUtilTest() {
        // An empty optional stands for "TZ was not set", which the destructor answers with
        // unsetenv rather than with an empty value.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    ~TimeUtilTest() override {
        // The clock must be released while the fixture still exists, because the installed
        // function reads now_ through this.
        TimeUtil::resetClock();
        if (savedTz_)
            ::setenv("TZ", savedTz_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // tzset() makes the C library read TZ again. POSIX zone strings count west as positive, so
    // "JST-9" lies nine hours ahead of UTC.
    static void zone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    void at(system_clock::time_point utc) {
        now_ = utc;
        TimeUtil::setClockForTests([this] { return now_; });
    }
    static system_clock::time_point utc(year_month_day date, hours h, minutes m = minutes(0),
                                        seconds s = seconds(0)) {
        return sys_days(date) + h + m + s;
    }
    static int dayNumber(year_month_day date) {
        return static_cast<int>(sys_days(date).time_since_epoch().count());
    }

    system_clock::time_point now_;
    std::optional<std::string> savedTz_;
};

TEST_F(TimeUtilTest, DaysAdvanceAtLocalMidnightNotUtcMidnight) {
    zone("JST-9");  // UTC+9, no daylight saving
    const year_month_day march10 = year(2024) / March / 10;
    at(utc(march10, hours(14), minutes(59), seconds(59)));  // 23:59:59 in Tokyo
    EXPECT_EQ(TimeUtil::GetCurrentTimeInDays(), dayNumber(march10));
    at(utc(march10, hours(15)));  // local midnight
    EXPECT_EQ(TimeUtil::GetCurrentTimeInDays(), dayNumber(march10) + 1);

    zone("PST8");  // UTC-8: UTC midnight is still the evening before
    // 00:00 UTC on March 10 is 16:00 on March 9 at UTC-8, hence one day less.
    at(utc(march10, hours(0)));
    EXPECT_EQ(TimeUtil::GetCurrentTimeInDays(), dayNumber(march10) - 1);
    at(utc(march10, hours(8)));
    EXPECT_EQ(TimeUtil::GetCurrentTimeInDays(), dayNumber(march10));
}

TEST_F(TimeUtilTest, SecondsAreLocalWallClockIncludingDaylightSaving) {
    zone("EST5EDT,M3.2.0,M11.1.0");
    struct Case {
        year_month_day date;
        int offsetHours;
    };
    // Noon UTC is 07:00 in January and 08:00 in July, so a fixed offset would fail one of the two.
    for (Case c : {Case{year(2024) / January / 15, -5}, Case{year(2024) / July / 15, -4}}) {
        system_clock::time_point instant = utc(c.date, hours(12));
        at(instant);
        auto utcSeconds = duration_cast<seconds>(instant.time_since_epoch()).count();
        EXPECT_EQ(TimeUtil::GetCurrentTime(), utcSeconds + c.offsetHours * 3600);
    }
}

TEST_F(TimeUtilTest, UnitsAgreeAndWholeUnitsDropTheFraction) {
    zone("UTC0");
    // 1 day, 1 hour, 1 minute, 1.75 seconds after the epoch.
    at(system_clock::time_point(hours(25) + minutes(1) + milliseconds(1750)));
    // 25 h is 90000 s, plus 60 s and 1.75 s gives 90061.75 s. The whole-second and day results
    // drop the rest.
    EXPECT_EQ(TimeUtil::GetCurrentTime(), 90061);
    EXPECT_EQ(TimeUtil::GetCurrentTimeInDays(), 1);
    EXPECT_EQ(TimeUtil::GetCurrentTimeInMills(), 90061750);
    EXPECT_DOUBLE_EQ(TimeUtil::GetCurrentTimeInDouble(), 90061.75);
    EXPECT_DOUBLE_EQ(TimeUtil::GetCurrentTimeInMinutes(), 90061.75 / 60.0);
    EXPECT_DOUBLE_EQ(TimeUtil::GetCurrentTimeInHours(), 90061.75 / 3600.0);
}

TEST_F(TimeUtilTest, ResetReturnsToTheSystemClock) {
    zone("UTC0");
    at(system_clock::time_point(hours(1)));
    EXPECT_EQ(TimeUtil::GetCurrentTime(), 3600);
    TimeUtil::resetClock();
    auto real = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // Five seconds of slack cover the time between the two clock readings.
    EXPECT_NEAR(TimeUtil::GetCurrentTime(), real, 5);
}

}  // namespace
}  // namespace fizzle
