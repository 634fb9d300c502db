// Stored values the game never writes, as a damaged or hand-edited store holds them: the game
// starts, shows sane values and plays. Each run goes the player's way, from the start through
// the home screen's play button into the level it continues, played by its hint.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/core/TimeUtil.h"
#include "tests/app/GameRun.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::app {
namespace {

using namespace fizzle::app::test;

// The home screen's play button (reference pixels) and a moment by which home has come in.
const std::string kPlay = "360,910";
constexpr double kHomeSettled = 1.5;

struct Hostile {
    const char* name;
    std::vector<std::string> prefs;  // KEY=VALUE, as --set-pref takes them
    int coins;                       // shown at the end of the run
    int hints;
};

// Past the one-time screens: consent given, today's daily reward claimed.
std::vector<std::string> pastOneTimeScreens() {
    return {"--set-pref", "PRIVACYPPSKEY=0", "--set-pref",
            "LastDailyRewardClaim=" + std::to_string(TimeUtil::GetCurrentTimeInHours())};
}

class HostileData : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileData, StartsShowsSaneValuesAndWinsTheFirstLevel) {
    const Hostile& c = GetParam();
    fz::test::TempDir data;
    std::vector<std::string> args = pastOneTimeScreens();
    for (const std::string& pref : c.prefs) args.insert(args.end(), {"--set-pref", pref});
    args.insert(args.end(), {"--autoplay-hint", "--click", at(kPlay, kHomeSettled)});
    GameRun run = play(data.path(), args);
    EXPECT_EQ(run.scene(), "fall_1") << "play continues the first level\n" << run.err;
    EXPECT_EQ(run.report.value("result", ""), "win") << run.err;
    EXPECT_EQ(run.report.value("coins", -1), c.coins);
    EXPECT_EQ(run.report.value("hints", -1), c.hints);
}

const Hostile kCases[] = {
    {"Negative",
     {"coin=-5", "HintCount=-5", "unlockLevel_0=-5", "LevelPassed=-5", "LastSectionUnlocked=-5",
      "levelStar_0_0=-5", "DailyRewardClaimCount=-5", "LotteryCount=-5"},
     0,
     0},
    // Two levels of INT_MAX stars summed by the catalog overflowed, and so did the passed
    // levels counted up by the win.
    {"Largest",
     {"LevelPassed=2147483647", "coin=2147483647", "HintCount=2147483647",
      "levelStar_0_0=2147483647", "levelStar_0_1=2147483647", "VideoWatchedCount=2147483647",
      "LotteryCount=2147483647", "ManPromoteShowCount=2147483647"},
     INT_MAX,
     INT_MAX},
    // Text where a number is kept, unknown heroes and language, clocks far ahead.
    {"WrongTypedAndUnknown",
     {"coin=\"1000\"", "HintCount=\"9\"", "unlockLevel_0=\"3\"", "manStyle=999",
      "unlockedMans=7.junk..-1", "Localization_lan=Klingon", "TimeGoldBeginTime=1e300",
      "ManPromoteBeginTime=2147483647"},
     0,
     0},
};

INSTANTIATE_TEST_SUITE_P(Stored, HostileData, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A daily-reward claim stamped far in the future must not lock the reward away for good.
TEST(HostileDataHome, AClaimTimeAheadOfTheClockOffersTheDailyReward) {
    for (const char* claim : {"1e300", "99999999"}) {
        fz::test::TempDir data;
        GameRun home =
            play(data.path(), {"--set-pref", "PRIVACYPPSKEY=0", "--set-pref",
                               std::string("LastDailyRewardClaim=") + claim, "--seconds", "1.5"});
        EXPECT_EQ(home.scene(), "Home");
        EXPECT_TRUE(home.has("Claim")) << "claim stored as " << claim;
    }
}

}  // namespace
}  // namespace fizzle::app
