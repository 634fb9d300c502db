// The store trials, short: a few rounds of bit rot, and of a full disk and a read-only folder.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/io/Preferences.h"
#include "tests/support/EngineFixture.h"
#include "tools/trials/store/StoreTrials.h"

namespace fizzle::trials {
namespace {

class StoreTrialTest : public ::testing::Test {
protected:
    ~StoreTrialTest() override { fz::Preferences::resetGlobal(); }
    fz::test::TempDir work_;
};

TEST_F(StoreTrialTest, BitRotKeepsEveryRowSQLiteCanStillRead) {
    BitRotFigures figures = runBitRot(16, 7, work_.path());
    std::ostringstream shown;
    printFigures(shown, figures);
    EXPECT_TRUE(figures.clean()) << shown.str();
    EXPECT_EQ(figures.rounds, 16);
    EXPECT_GT(figures.readable, 16 * 10) << "each store held progress";
    EXPECT_EQ(figures.kept, figures.readable);
}

TEST_F(StoreTrialTest, AFullDiskAndAReadOnlyFolderTellTheTruthAndKeepTheLastSavedValues) {
    DiskFigures figures = runDiskTrial(4, 7, work_.path());
    std::ostringstream shown;
    printFigures(shown, figures);
    EXPECT_TRUE(figures.clean()) << shown.str();
    EXPECT_EQ(figures.readOnlyRounds, 1);
    EXPECT_GT(figures.writesKeptForLater, 0) << "the disk did fill: " << shown.str();
    EXPECT_GT(figures.toldChecks, 0) << "and freed again: " << shown.str();
}

}  // namespace
}  // namespace fizzle::trials
