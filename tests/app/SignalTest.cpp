#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

// A headless run told to stop by the system ends as a finished run does: its report printed,
// its stored values kept, its database one file.
namespace fizzle {
namespace {

class QuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignal, EndsAHeadlessRunCleanlyWithItsReport) {
    fz::test::TempDir data;
    // Hours of run time: only the signal ends it.
    auto run = fz::test::runProcessSignalledAfter(
        {FIZZLE_BINARY, "--headless", "--scene", "Home", "--seconds", "100000", "--report",
         "--data-dir", data.path().string(), "--set-pref", "coin=77"},
        "scene Home at run time", GetParam());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = nlohmann::json::parse(fz::test::lastLine(run.out), nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report.value("ended", ""), "signal");
    EXPECT_EQ(report.value("coins", 0), 77);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "preferences.db-wal"));

    auto next = fz::test::runProcess({FIZZLE_BINARY, "--headless", "--frames", "1", "--data-dir",
                                      data.path().string(), "--print-pref", "coin"});
    EXPECT_NE(next.out.find("coin=77\n"), std::string::npos) << next.out;
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
}  // namespace fizzle
