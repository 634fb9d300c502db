// The missing and damaged resources trial, short: a chosen resource of each kind removed and
// cut short, the sanitizer build of the game played on each copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace fizzle::trials {
namespace {

struct Damage {
    const char* run;      // FILE:KIND or FILE:KIND:home, as the sweep takes it
    const char* outcome;  // won, lost, message
    const char* detail;   // the notice's text key, "expected" for a lost run, or ""
};

// One of each kind the game packages (there is no font among them: the game uses the
// system's), each removed and cut short, with what a player must get.
const std::vector<Damage> kDamages = {
    // The catalog: the home screen says it, play stays there.
    {"LevelConfig/sectionConfig.txt:removed:home", "message", "level_list_damaged_des"},
    {"LevelConfig/sectionConfig.txt:zero:home", "message", "level_list_damaged_des"},
    // Half a catalog keeps its first section's line: play goes on into fall_1.
    {"LevelConfig/sectionConfig.txt:half:home", "won", "played fall_1"},
    // The level's scene: the home screen takes its place and says why.
    {"Scenes/fall_1.json:removed", "message", "game_data_damaged_des"},
    {"Scenes/fall_1.json:half", "message", "game_data_damaged_des"},
    // A template every level needs: the level cannot be played, so it goes the same way.
    {"Prefabs/Man.json:half", "message", "game_data_damaged_des"},
    // A template the level can do without, a sprite description, a texture, a sound and a
    // text table: the level is played to its win.
    {"Prefabs/Level/Ground.json:zero", "won", ""},
    {"Sprites/Level/plank.sprite.json:half", "won", ""},
    {"Sprites/Level/plank.svg:half", "won", ""},
    {"Audio/jumpinwater.ogg:zero", "won", ""},
    {"Localization/Text/English.txt:half", "won", ""},
    // The level's hint file: nothing plays it, the fuse burns down.
    {"Hints/Release/fall/fall_1.json:removed", "lost", "fail expected"},
};

// "FILE KIND" -> "OUTCOME DETAIL", from the sweep's result lines.
std::map<std::string, std::string> outcomes(const std::string& out) {
    std::map<std::string, std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string file, kind, scene, outcome, word, detail;
        if (!(words >> file >> kind >> scene >> outcome)) continue;
        if (outcome != "won" && outcome != "lost" && outcome != "message" && outcome != "crashed")
            continue;
        while (words >> word) detail += (detail.empty() ? "" : " ") + word;
        found[file + " " + kind + (scene == "Home" ? " home" : "")] = outcome + " " + detail;
    }
    return found;
}

TEST(ResourceSweep, EveryDamagedResourceOfAKindPlaysOnOrTellsThePlayerAndNothingCrashes) {
    std::vector<std::string> args = {"--binary", FIZZLE_BINARY, "--jobs", "2"};
    for (const Damage& damage : kDamages) {
        args.push_back("--only");
        args.push_back(damage.run);
    }
    fz::test::ProcessResult result = fz::test::runScript("tools/resource_sweep.sh", args);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.out.find(" crashed"), std::string::npos) << result.out;

    std::map<std::string, std::string> found = outcomes(result.out);
    for (const Damage& damage : kDamages) {
        std::string key = damage.run;
        std::replace(key.begin(), key.end(), ':', ' ');
        std::string want = std::string(damage.outcome) + " " + damage.detail;
        ASSERT_TRUE(found.count(key)) << key << " has no result in\n" << result.out;
        EXPECT_EQ(found[key], want) << key;
    }
}

}  // namespace
}  // namespace fizzle::trials
