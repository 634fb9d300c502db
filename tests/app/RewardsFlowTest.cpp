// The daily reward played by clicks in runs of the game binary: the claim a day already
// claimed does not offer, and the late reward of a slow network that a tap on CLAIM must not
// replace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::app {
namespace {

using namespace fizzle::app::test;

// Run seconds by which the daily reward, opened 0.2 s after the home screen starts, has settled.
constexpr double kDailySettled = 1.0;

// The home screen with its daily reward open, as a new player sees it.
GameRun newPlayersHome(const fz::test::TempDir& data) {
    return play(data.path(),
                {"--set-pref", "PRIVACYPPSKEY=0", "--scene", "Home", "--seconds", "1.5"});
}

TEST(RewardsFlow, TheGiftButtonOnADayAlreadyClaimedOffersNoClaimAndNoVideo) {
    fz::test::TempDir data;
    GameRun first = newPlayersHome(data);
    ASSERT_TRUE(first.has("Claim")) << "a new player's daily reward";
    GameRun claimed = play(
        data.path(),
        {"--scene", "Home", "--click", at(first.button("Claim"), kDailySettled), "--seconds", "3"});
    ASSERT_EQ(claimed.report.value("coins", 0), 1000);

    // The home screen's gift button, then where the video button was.
    GameRun again =
        play(data.path(), {"--scene", "Home", "--click", at(first.button("daily"), 0.5), "--click",
                           at(first.button("Video"), 1.5), "--seconds", "10"});
    EXPECT_EQ(again.scene(), "Home");
    EXPECT_FALSE(again.has("Video")) << "no video for a reward that is not due";
    EXPECT_FALSE(again.has("Claim"));
    EXPECT_TRUE(again.has("Close")) << "the dialog is open, showing the cycle";
    EXPECT_EQ(again.err.find("rewarded video ad opened"), std::string::npos)
        << "no video was watched for nothing";
    EXPECT_EQ(again.report.value("coins", 0), 1000);
}

// The video is over at 6.5 s of run time; a slow network reports its reward half a second
// later. CLAIM tapped in between waits for it; tapped after it, the day is claimed already.
TEST(RewardsFlow, ALateRewardIsPaidWhenClaimIsTappedBeforeItArrives) {
    fz::test::TempDir layout;
    GameRun shown = newPlayersHome(layout);
    const std::string video = shown.button("Video");
    const std::string claim = shown.button("Claim");
    for (double tap : {6.6, 7.0}) {
        fz::test::TempDir data;
        GameRun run = play(
            data.path(), {"--set-pref", "PRIVACYPPSKEY=0", "--scene", "Home", "--ad-faults", "slow",
                          "--click", at(video, 1.5), "--click", at(claim, tap), "--seconds", "12"});
        EXPECT_EQ(run.report.value("coins", 0), 3000) << "CLAIM tapped at " << tap << " s";
    }
}

}  // namespace
}  // namespace fizzle::app
