// The characters played as a player plays them: runs of the game binary, clicks and taps only,
// on the shipped scenes. Each run prints where its buttons are (--print-buttons), so the next
// run clicks what the previous one showed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/app/Picture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace fizzle::app {
namespace {

namespace fs = std::filesystem;
using namespace fizzle::app::test;

// The game's runs here start past the consent screen.
GameRun playConsented(const fs::path& data, std::vector<std::string> args) {
    args.insert(args.begin(), {"--set-pref", "PRIVACYPPSKEY=0"});
    return play(data, args);
}

// The player's taps that win a level: its hint, as the replay makes them.
std::vector<std::string> winningTaps(const std::string& scene) {
    std::vector<std::string> taps;
    for (const auto& [point, seconds] : hintTaps(scene))
        taps.insert(taps.end(), {"--tap", at(point, seconds)});
    return taps;
}

// Win the first level, open the gallery from the level-complete dialog, buy hero "1", choose
// it (or keep the old one) and play on: the next level shows the hero chosen.
TEST(CharactersFlow, WinBuyAHeroChooseItAndTheNextLevelShowsIt) {
    fz::test::TempDir scratch;
    std::vector<std::string> script{"--scene", "fall_1", "--set-pref", "coin=5000"};
    for (const std::string& tap : winningTaps("fall_1")) script.push_back(tap);
    auto runTo = [&](const fs::path& data, double seconds, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = script;
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--seconds", std::to_string(seconds)});
        fs::remove_all(data);
        return playConsented(data, args);
    };
    auto then = [&](const GameRun& run, const std::string& button, double time) {
        script.insert(script.end(), {"--click", at(run.button(button), time)});
    };
    fs::path data = scratch.path() / "data";

    GameRun won = playConsented(data, script);
    ASSERT_EQ(won.report.value("result", ""), "win") << won.err;
    double t = won.runTime() + 0.2;
    then(won, "Man", t);
    GameRun gallery = runTo(data, t + 1.0);
    ASSERT_TRUE(gallery.has("Charactor_1")) << gallery.out;
    then(gallery, "Charactor_1", t + 1.0);
    GameRun unlock = runTo(data, t + 2.5);
    EXPECT_EQ(unlock.report.value("coins", -1), 3000) << "hero 1 costs 2000";
    ASSERT_TRUE(unlock.has("UseNow")) << unlock.out;

    // Both choices from here, on the same clock, to the same moment of the next level.
    std::map<std::string, Picture> nextLevel;
    std::vector<std::string> base = script;
    for (const char* choice : {"UseNow", "Later"}) {
        script = base;
        then(unlock, choice, t + 2.5);
        then(gallery, "Close", t + 3.5);
        then(won, "Next", t + 4.5);
        fs::path shot = scratch.path() / (std::string(choice) + ".png");
        GameRun next = runTo(data, t + 7.0, {"--screenshot", shot.string()});
        EXPECT_EQ(next.report.value("scene", ""), "fall_2") << choice << next.err;
        GameRun stored =
            playConsented(data, {"--scene", "Home", "--frames", "1", "--print-pref", "manStyle"});
        bool chose = std::string(choice) == "UseNow";
        // Later stores nothing: the default hero stays selected.
        EXPECT_EQ(stored.out.find("manStyle=1\n") != std::string::npos, chose)
            << choice << ": " << stored.out;
        nextLevel[choice] = Picture::load(shot);
        ASSERT_GT(nextLevel[choice].width, 0) << shot;
    }
    // The two runs differ in the hero's look alone: a figure-sized box, nothing else.
    Picture::Box box = nextLevel["UseNow"].differences(nextLevel["Later"]);
    ASSERT_FALSE(box.empty()) << "the new hero looks like the old one";
    EXPECT_LT(box.right - box.left, 200);
    EXPECT_LT(box.bottom - box.top, 260);
}

// The promotion's 72 hours on the device clock moved by --clock-offset: its home button shows
// while they run, and once seen over, a clock set back does not bring it back.
TEST(CharactersFlow, ThePromotionEndsAfterSeventyTwoHoursForGood) {
    fz::test::TempDir data;
    std::vector<std::string> home{"--scene",   "Home", "--set-pref", "ManPromoteShowCount=1",
                                  "--seconds", "1"};
    auto homeAt = [&](long long offset) {
        std::vector<std::string> args = home;
        args.insert(args.end(), {"--clock-offset", std::to_string(offset)});
        return playConsented(data.path(), args);
    };
    EXPECT_TRUE(homeAt(0).has("promote")) << "the first home visit starts it";
    EXPECT_TRUE(homeAt(259200 - 60).has("promote"));
    EXPECT_FALSE(homeAt(259200 + 5).has("promote"));
    EXPECT_FALSE(homeAt(0).has("promote")) << "the clock set back";
}

}  // namespace
}  // namespace fizzle::app
