#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "tests/support/EngineFixture.h"
#include "tools/trials/crash/CrashTrial.h"
#include "tools/trials/crash/ProgressStorm.h"

namespace fizzle::trials {
namespace {

constexpr uint64_t kStormSeed = 20261225;
constexpr uint64_t kSteps = 400;

class ProgressStormTest : public ::testing::Test {
protected:
    void TearDown() override { fz::Preferences::resetGlobal(); }
    fz::test::TempDir dir;
};

// The storm's booked progress is what the game's managers really store: otherwise every trial
// would report values lost that the game never meant to keep, or miss ones it did.
TEST_F(ProgressStormTest, WritingTheStormThroughTheManagersStoresWhatItBooks) {
    ASSERT_TRUE(fz::Preferences::openGlobal(dir.path()));
    ProgressStorm storm(kStormSeed);
    for (uint64_t n = 0; n < kSteps; ++n) writeStep(storm.next());
    fz::Preferences::closeGlobal();

    StoreCheck check = checkStore(dir.path(), kStormSeed, kSteps);
    EXPECT_TRUE(check.persistent);
    EXPECT_EQ(check.setAside, 0);
    EXPECT_FALSE(check.midStep);
    EXPECT_EQ(check.checked, static_cast<int>(storm.progress().size()));
    for (const std::string& line : check.lost) ADD_FAILURE() << line;
}

// Every kind of progress play writes is in a storm of a few hundred writes, and no amount goes
// below zero (coins and hints are never spent beyond what is held).
TEST_F(ProgressStormTest, ATrialLengthStormTouchesEveryKindOfProgress) {
    ProgressStorm storm(kStormSeed);
    for (uint64_t n = 0; n < kSteps / 4; ++n) {
        storm.next();
        for (const auto& [key, value] : storm.progress()) {
            if (const int* number = std::get_if<int>(&value)) {
                ASSERT_GE(*number, 0) << key;
            }
        }
    }
    const Progress& progress = storm.progress();
    for (const char* key : {"coin", "HintCount", "LevelPassed", "unlockedMans", "manStyle"})
        EXPECT_TRUE(progress.contains(key)) << key;
    bool starred = false;
    bool unlocked = false;
    for (const auto& [key, value] : progress) {
        starred = starred || key.starts_with("levelStar_");
        unlocked = unlocked || key.starts_with("unlockLevel_");
    }
    EXPECT_TRUE(starred);
    EXPECT_TRUE(unlocked);
}

TEST(ProgressStormReplayTest, TheSameSeedDrawsTheSameStormAndAnotherSeedAnother) {
    ProgressStorm first(kStormSeed);
    ProgressStorm again(kStormSeed);
    ProgressStorm other(kStormSeed + 1);
    for (uint64_t n = 0; n < kSteps; ++n) {
        first.next();
        again.next();
        other.next();
    }
    EXPECT_EQ(first.progress(), again.progress());
    EXPECT_NE(first.progress(), other.progress());
}

}  // namespace
}  // namespace fizzle::trials
