// A short soak: a few levels played by their hints, round after round, in this process, as
// the full trial plays the whole catalog. From the second round on the game must hold the
// same as after the round before: a texture, sound, timer, tween or listener more per round
// is a leak that an hour of play would pile up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/render/Display.h"
#include "tests/support/EngineFixture.h"
#include "tools/trials/soak/SoakTrial.h"

namespace fizzle::trials {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class SoakTrialTest : public ::testing::Test {
protected:
    SoakTrialTest() {
        options_.headless = true;
        options_.ads.lockstep = true;
        options_.dataDir = data_.path().string();
        options_.setPrefs.push_back({"PRIVACYPPSKEY", "0"});
    }

    fz::test::TempDir data_;
    app::Options options_;
};

TEST_F(SoakTrialTest, LevelsPlayedRoundAfterRoundHoldNoMoreThanTheRoundBefore) {
    app::GameApp game(options_);
    ASSERT_TRUE(game.start());
    // One level per route out of a level (home and settings, the level list, retry and
    // pause). catapult_1's hint wins only if a level plays the same after other levels.
    std::vector<SoakLevel> levels = catalogLevels({"fall_1", "fall_2", "catapult_1"});
    ASSERT_EQ(levels.size(), 3u) << "the catalog lacks a level this test plays";
    SoakTrial trial(game.engine(), &game.display().renderer());

    std::vector<SoakRound> rounds;
    for (int r = 0; r < 3; ++r) rounds.push_back(trial.playRound(levels));
    for (size_t r = 0; r < rounds.size(); ++r) {
        const SoakRound& round = rounds[r];
        EXPECT_EQ(round.played, 3) << "round " << r + 1;
        EXPECT_EQ(round.won, 3) << "round " << r + 1 << ":\n" << joined(round.faults);
        EXPECT_TRUE(round.faults.empty()) << "round " << r + 1 << ":\n" << joined(round.faults);
        EXPECT_EQ(round.errorsLogged, 0) << "round " << r + 1;
    }
    // The first round loads what every later one reuses; from then on nothing may pile up.
    for (size_t r = 2; r < rounds.size(); ++r) {
        auto before = rounds[r - 1].counts.entries();
        auto after = rounds[r].counts.entries();
        for (size_t i = 0; i < after.size(); ++i) {
            if (!after[i].compared) continue;
            EXPECT_EQ(after[i].value, before[i].value)
                << after[i].name << " changed from round " << r << " to round " << r + 1;
        }
    }
    // What the counts see is real: a round that drew its screens holds textures, and the
    // game's sounds and bus listeners are there.
    const SoakCounts& last = rounds.back().counts;
    EXPECT_GT(last.textures, 0);
    EXPECT_GT(last.soundsLoaded, 0);
    EXPECT_GT(last.busListeners, 0);
    EXPECT_GT(last.listeners, 0);
    EXPECT_GT(rounds.back().residentBytes, 0);
}

TEST(SoakCatalog, ListsEveryLevelAndKeepsOnlyNamedOnesItHas) {
    std::vector<SoakLevel> all = catalogLevels();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().scene, "fall_1");
    std::vector<SoakLevel> some = catalogLevels({"fall_2", "no_such_level"});
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].scene, "fall_2");
    EXPECT_EQ(some[0].section, 0);
    EXPECT_EQ(some[0].level, 1);
}

}  // namespace
}  // namespace fizzle::trials
