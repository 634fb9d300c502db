// Files from outside the build (the cached configuration, overlay resources) and values from the
// command line, as the game binary takes them: past their limits they are refused with a short
// log line, the player is told of a damaged resource, and nothing crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "game/core/TimeUtil.h"
#include "tests/app/GameRun.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace fizzle::app {
namespace {

using namespace fizzle::app::test;

size_t longestLineOf(const std::string& text) {
    size_t longest = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    ASSERT_TRUE(fz::files::createDirectories(file.parent_path()));
    ASSERT_TRUE(fz::files::writeAllText(file, text));
}

// Nested 100 000 deep, the configuration overflowed the stack at every win (rc 139) while its
// wrong-typed value was logged; 30 000 deep it was logged whole.
TEST(OutsideData, ADeeplyNestedConfigurationStillWinsTheLevelWithABriefLogLine) {
    for (int depth : {30000, 100000}) {
        SCOPED_TRACE(depth);
        fz::test::TempDir data;
        writeFile(
            data.path() / "data" / "remote.data",
            R"({"level_hint_free":)" + std::string(depth, '[') + std::string(depth, ']') + "}");
        GameRun run = play(data.path(), {"--scene", "fall_1", "--autoplay-hint"});
        EXPECT_EQ(run.report.value("result", ""), "win") << run.err.substr(0, 2000);
        EXPECT_NE(run.err.find("remote.data"), std::string::npos) << run.err.substr(0, 2000);
        EXPECT_NE(run.err.find("running on the default settings"), std::string::npos);
        EXPECT_LT(longestLineOf(run.err), 400u);
    }
}

// A catalog or scene past its limits is a damaged resource: the home screen tells the player.
TEST(OutsideData, AResourcePastItsLimitsIsToldToThePlayer) {
    struct Case {
        const char* name;
        const char* file;  // in the overlay folder
        std::string content;
        std::string scene;
        const char* notice;
    };
    std::string longSection = R"({"unlockStarCount": 0, "name": "fall", "sceneName": [1)";
    for (int level = 2; level <= 101; ++level) longSection += ", 1";
    longSection += "]}\n";
    // Three templates, each a chain of 30 objects with the next one at its bottom: each file
    // within the JSON depth limit, together past the loader's 64 levels.
    auto writeTowers = [](const std::filesystem::path& folder) {
        for (int t = 1; t <= 3; ++t) {
            std::string body =
                t < 3 ? R"({"template": "Prefabs/Tower)" + std::to_string(t + 1) + "\"}"
                      : R"({"name": "top"})";
            for (int level = 0; level < 30; ++level) {
                body = R"({"name": "t", "children": [)" + body + "]}";
            }
            writeFile(folder / ("Prefabs/Tower" + std::to_string(t) + ".json"), body);
        }
    };
    const Case cases[] = {
        {"CatalogSectionTooLong", "LevelConfig/sectionConfig.txt", longSection, "Home",
         "level_list_damaged_des"},
        {"SceneNestedTooDeep", "Scenes/fall_1.json",
         R"({"objects": [{"template": "Prefabs/Tower1"}]})", "fall_1", "game_data_damaged_des"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fz::test::TempDir data;
        fz::test::TempDir overlay;
        writeFile(overlay.path() / c.file, c.content);
        writeTowers(overlay.path());
        // Past the one-time screens: consent given, today's daily reward claimed.
        std::string claimed =
            "LastDailyRewardClaim=" + std::to_string(TimeUtil::GetCurrentTimeInHours());
        GameRun run = play(data.path(), {"--set-pref", "PRIVACYPPSKEY=0", "--set-pref", claimed,
                                         "--overlay-assets", overlay.path().string(), "--scene",
                                         c.scene, "--seconds", "3"});
        EXPECT_EQ(run.scene(), "Home") << run.err.substr(0, 3000);
        EXPECT_EQ(run.report.value("notice", ""), c.notice) << run.err.substr(0, 3000);
    }
}

// The overlay's catalog is the one listed: the listing ran before the overlay was set.
TEST(OutsideData, ListLevelsListsTheOverlaysCatalog) {
    fz::test::TempDir overlay;
    writeFile(overlay.path() / "LevelConfig" / "sectionConfig.txt",
              R"({"unlockStarCount": 0, "name": "test", "sceneName": [4, 2]})"
              "\n");
    auto run = fz::test::runProcess(
        {FIZZLE_BINARY, "--list-levels", "--overlay-assets", overlay.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "test\t4\ttest_4\ntest\t2\ttest_2\n");
}

// A stored value's terminal escapes are shown, never obeyed.
TEST(OutsideData, SetPrefValuesWithControlCharactersAreLoggedEscaped) {
    fz::test::TempDir data;
    auto run =
        fz::test::runProcess({FIZZLE_BINARY, "--headless", "--data-dir", data.path().string(),
                              "--frames", "3", "--set-pref", "Localization_lan=X\x1b[31mRED\x07"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Stored language \"X\\x1b[31mRED\\x07\""), std::string::npos) << run.err;

    auto refused = fz::test::runProcess({FIZZLE_BINARY, "--set-pref", "X\x1b[2J"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_EQ(refused.err.find('\x1b'), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("expected KEY=VALUE, got X\\x1b[2J"), std::string::npos)
        << refused.err;
}

}  // namespace
}  // namespace fizzle::app
