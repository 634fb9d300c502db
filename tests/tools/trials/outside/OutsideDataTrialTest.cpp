// The large and deep outside data trial, short: its files at 10 MB, played by the sanitizer
// build of the game.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Process.h"

namespace fizzle::trials {
namespace {

TEST(OutsideDataTrial, FilesFarPastTheirLimitsEndEveryRunCleanlyAndAreTold) {
    fz::test::ProcessResult result =
        fz::test::runScript("tools/outside_data_trial.py", {"--quick", FIZZLE_BINARY});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("runs: 7\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("crashes: 0\n"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace fizzle::trials
