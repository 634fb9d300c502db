#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tools/trials/crash/CrashTrial.h"

namespace fizzle::trials {
namespace {

std::filesystem::path writerProgram() {
    return std::filesystem::path(FIZZLE_BUILD_DIR) / "tools/trials/crash/fizzle_crash_trial";
}

CrashTrialOptions trialOptions(const std::filesystem::path& workDir, int trials) {
    CrashTrialOptions options;
    options.writer = writerProgram();
    options.workDir = workDir;
    options.seed = 14;
    options.trials = trials;
    // Long enough storms that some kills come after the write-ahead log was folded into the
    // file (about a thousand commits), the store's riskiest moment.
    options.maxAcks = 800;
    return options;
}

class CrashTrialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(writerProgram()))
            << writerProgram() << " is not built (target fizzle_crash_trial)";
    }
    fz::test::TempDir dir;
};

// The short run of the trial: writers killed at seeded moments of their storms lose nothing they
// acknowledged, and their stores open whole.
TEST_F(CrashTrialTest, TwentyKilledWritersLoseNoAcknowledgedValue) {
    CrashTrialOptions options = trialOptions(dir.path(), 20);
    options.jobs = 2;  // the writers mostly wait on the disk
    CrashFigures figures = runCrashTrials(options);
    EXPECT_EQ(figures.trials, 20);
    EXPECT_GE(figures.acknowledged, 20u);
    EXPECT_GT(figures.checked, 20);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_EQ(figures.setAside, 0);
    EXPECT_EQ(figures.inMemory, 0);
    EXPECT_EQ(figures.writerFaults, 0);
    EXPECT_GT(figures.afterCheckpoint, 0);
    for (const std::string& fault : figures.faults) ADD_FAILURE() << fault;
}

// A writer that acknowledges writes it never keeps fails every trial: the trial cannot pass
// without the values on disk.
TEST_F(CrashTrialTest, AWriterThatKeepsNothingFailsEveryTrial) {
    CrashTrialOptions options = trialOptions(dir.path(), 3);
    options.maxAcks = 60;
    options.writerFlags = {"--keep-in-memory"};
    CrashFigures figures = runCrashTrials(options);
    EXPECT_EQ(figures.writerFaults, 0);
    EXPECT_GE(figures.lost, 3);
    EXPECT_FALSE(figures.clean());
    for (int trial = 0; trial < 3; ++trial) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / ("trial-" + std::to_string(trial))))
            << "a failed trial keeps its folder";
    }
}

}  // namespace
}  // namespace fizzle::trials
