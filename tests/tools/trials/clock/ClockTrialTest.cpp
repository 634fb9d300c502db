// The clock trial, short: the sanitizer build of the game started a few times with the device
// clock at real time and set back, claiming what it offers.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Process.h"

namespace fizzle::trials {
namespace {

TEST(ClockTrial, AClockMovedBackAndForthPaysOneDailyRewardAndNoTimeGold) {
    fz::test::ProcessResult result =
        fz::test::runScript("tools/clock_trial.sh", {"--quick", FIZZLE_BINARY});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("daily rewards claimed: 1 "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("time gold paid with the clock set back: 0\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("whose time gold was clicked: 0\n"), std::string::npos)
        << "a set-back clock's level was won and its pile tried: " << result.out;
}

}  // namespace
}  // namespace fizzle::trials
