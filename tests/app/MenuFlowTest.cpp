// The menus played as a player plays them: clicks only, on the shipped scenes, in runs of the
// game binary. Each run prints where its buttons are (--print-buttons), so the next run clicks
// what the previous one showed; progress carries from run to run in the data folder.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace fizzle::app {
namespace {

namespace fs = std::filesystem;
using namespace fizzle::app::test;

// Leaves a scene this long to come in before clicking in it, in seconds of run time.
constexpr double kSettle = 1.0;
// Run seconds after a screen's start by which the daily reward, claimed at kSettle, has closed.
constexpr double kDailyClosed = kSettle + 1.5;

void copyData(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The consent screen asks nothing of the ad network, and a headless run that reads the policy
// opens no browser: the address goes to the log.
TEST(MenuFlow, TheConsentScreenShowsNoAdAndAHeadlessRunOpensNoBrowser) {
    fz::test::TempDir data;
    GameRun consent = play(data.path(), {"--seconds", "1.5"});
    ASSERT_EQ(consent.scene(), "PrivacyPolicy") << consent.err;
    EXPECT_NE(consent.err.find("ads wait for the player's consent"), std::string::npos);
    EXPECT_EQ(consent.err.find("ad loaded"), std::string::npos) << consent.err;
    EXPECT_EQ(consent.err.find("ad failed to load"), std::string::npos) << consent.err;

    GameRun read =
        play(data.path(), {"--click", at(consent.button("view"), kSettle), "--seconds", "2.5"});
    EXPECT_NE(read.err.find("headless run: not opening https://"), std::string::npos) << read.err;
    EXPECT_EQ(read.scene(), "PrivacyPolicy");
}

TEST(MenuFlow, ConsentHomePlayWinByTheHintTapsNextLevel) {
    fz::test::TempDir data;
    GameRun consent = play(data.path(), {"--seconds", "1.5"});
    ASSERT_EQ(consent.scene(), "PrivacyPolicy") << consent.err;

    GameRun accepted =
        play(data.path(), {"--click", at(consent.button("accept"), kSettle), "--seconds", "4"});
    EXPECT_EQ(accepted.scene(), "Home");

    // With consent stored the game passes on to the home screen at once: its clock starts as
    // soon as the scene cover has closed and lifted again (0.35 s each way).
    GameRun home = play(data.path(), {"--seconds", "1.5", "--print-pref", "PRIVACYPPSKEY"});
    EXPECT_NE(home.out.find("PRIVACYPPSKEY=0\n"), std::string::npos) << home.out;
    ASSERT_EQ(home.scene(), "Home");
    EXPECT_LT(home.sceneStart("Home"), 0.8);

    fz::test::TempDir beforePlay;
    copyData(data.path(), beforePlay.path());
    // A new player's home screen opens the daily reward first: claimed, it closes.
    double homeStart = home.sceneStart("Home");
    std::vector<std::string> toLevel{"--click", at(home.button("Claim"), homeStart + kSettle),
                                     "--click", at(home.button("play"), homeStart + kDailyClosed)};
    std::vector<std::string> args = toLevel;
    args.insert(args.end(), {"--seconds", "6"});
    GameRun level = play(data.path(), args);
    ASSERT_EQ(level.scene(), "fall_1") << "play on fresh data opens the first level";
    double levelStart = level.sceneStart("fall_1");

    // The same start again, now won by the hint's taps, ends once the win dialog has settled.
    std::vector<std::string> win = toLevel;
    for (const auto& [point, seconds] : hintTaps("fall_1")) {
        win.insert(win.end(), {"--tap", point + "@" + std::to_string(levelStart + seconds)});
    }
    fz::test::TempDir wonData;
    copyData(beforePlay.path(), wonData.path());
    GameRun won = play(wonData.path(), win);
    ASSERT_EQ(won.report.value("result", ""), "win") << won.err;
    EXPECT_EQ(won.report.value("stars", 0), 3);

    std::vector<std::string> next = win;
    next.insert(next.end(), {"--click", at(won.button("Next"), won.runTime() + 0.2), "--seconds",
                             std::to_string(won.runTime() + 4)});
    GameRun second = play(beforePlay.path(), next);
    EXPECT_EQ(second.scene(), "fall_2");

    // Home's play now continues at the second level; the day's reward was claimed.
    GameRun onward =
        play(beforePlay.path(),
             {"--click", at(home.button("play"), homeStart + kSettle), "--seconds", "6"});
    EXPECT_EQ(onward.scene(), "fall_2");
}

TEST(MenuFlow, HomeSectionsFallLevelOne) {
    fz::test::TempDir data;
    GameRun home = play(data.path(), {"--set-pref", "PRIVACYPPSKEY=0", "--seconds", "1.5"});
    ASSERT_EQ(home.scene(), "Home");
    double homeStart = home.sceneStart("Home");
    std::vector<std::string> clicks{"--click", at(home.button("Claim"), homeStart + kSettle),
                                    "--click",
                                    at(home.button("sections"), homeStart + kDailyClosed)};

    auto then = [&](const GameRun& run, const std::string& scene, const std::string& button) {
        clicks.insert(clicks.end(),
                      {"--click", at(run.button(button), run.sceneStart(scene) + kSettle)});
    };
    auto runTo = [&](double seconds) {
        std::vector<std::string> args = clicks;
        args.insert(args.end(), {"--seconds", std::to_string(seconds)});
        return play(data.path(), args);
    };

    GameRun sections = runTo(5);
    ASSERT_EQ(sections.scene(), "Section") << sections.err;
    then(sections, "Section", "fall");
    GameRun levels = runTo(sections.sceneStart("Section") + kSettle + 4);
    ASSERT_EQ(levels.scene(), "Level") << levels.err;
    then(levels, "Level", "level_1");
    GameRun first = runTo(levels.sceneStart("Level") + kSettle + 4);
    EXPECT_EQ(first.scene(), "fall_1") << first.err;
}

}  // namespace
}  // namespace fizzle::app
