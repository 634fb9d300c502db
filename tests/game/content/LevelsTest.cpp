#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/LevelManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

// Every shipped level is played by the game binary itself: its recorded hint must win it
// with three stars, leaving it alone must not, and neither run may log an error (bad content
// is logged and skipped, so a level can lose a piece and still load).
namespace fizzle {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets{FIZZLE_ASSET_DIR};
// Scenes with faults a level can load with, looked up before the game's own.
const std::string kBadContent = FIZZLE_TEST_FIXTURES "/content";

struct CatalogLevel {
    std::string section;
    std::string scene;
};

// Names the level in test output instead of dumping its bytes.
void PrintTo(const CatalogLevel& level, std::ostream* out) {
    *out << level.scene;
}

std::vector<CatalogLevel> shippedLevels() {
    std::vector<CatalogLevel> levels;
    std::ifstream in(kAssets / "LevelConfig" / "sectionConfig.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto section = LevelManager::parseSection(line, "sectionConfig");
        if (!section) continue;
        for (int i = 0; i < section->levelCount(); ++i) {
            levels.push_back({section->name, section->levelSceneName(i)});
        }
    }
    return levels;
}

std::optional<nlohmann::json> readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// The lines the game logged at its error level ("[error] ...", one per line on stderr).
std::vector<std::string> errorLines(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("[error]", 0) == 0) errors.push_back(line);
    }
    return errors;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

enum class Drawing { keptFramesOnly, everyFrame };

// A headless run of a level scene with its report; extra flags go last.
fz::test::ProcessResult runLevel(const std::string& scene, std::vector<std::string> extra) {
    fz::test::TempDir data;
    std::vector<std::string> argv = {FIZZLE_BINARY, "--headless", "--scene",           scene,
                                     "--report",    "--data-dir", data.path().string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return fz::test::runProcess(argv);
}

// Without frames the run goes on until the attempt has ended, as a player would call it.
nlohmann::json play(const std::string& scene, std::optional<int> frames, bool byHint,
                    Drawing drawing = Drawing::keptFramesOnly,
                    std::vector<std::string> extra = {}) {
    if (frames) extra.insert(extra.end(), {"--frames", std::to_string(*frames)});
    if (byHint) extra.push_back("--autoplay-hint");
    if (drawing == Drawing::everyFrame) extra.push_back("--draw-every-frame");
    fz::test::ProcessResult run = runLevel(scene, extra);
    EXPECT_EQ(run.exitCode, 0) << scene << "\n" << run.err;
    std::vector<std::string> errors = errorLines(run.err);
    EXPECT_TRUE(errors.empty()) << scene << " logged errors while loading or playing:\n"
                                << joined(errors);
    auto report = nlohmann::json::parse(fz::test::lastLine(run.out), nullptr, false);
    EXPECT_TRUE(report.is_object()) << scene << ": no report line in\n" << run.out;
    return report.is_object() ? report : nlohmann::json::object();
}

class ShippedLevel : public ::testing::TestWithParam<CatalogLevel> {
protected:
    void SetUp() override {
        const CatalogLevel& level = GetParam();
        fs::path file = kAssets / "Scenes" / (level.scene + ".json");
        if (!fs::exists(file)) GTEST_SKIP() << level.scene << " has no scene yet";
        ASSERT_TRUE(readJson(file)) << file << " is not valid JSON";
    }
};

TEST_P(ShippedLevel, HasAHintFileForItsSection) {
    const CatalogLevel& level = GetParam();
    auto hint = readJson(kAssets / "Hints" / "Release" / level.section / (level.scene + ".json"));
    ASSERT_TRUE(hint) << level.scene << " has no readable hint file";
    ASSERT_TRUE(hint->contains("hints") && (*hint)["hints"].is_array());
    EXPECT_FALSE((*hint)["hints"].empty()) << "a level is never solved without a tap";
}

// A headless run draws no frame that nobody keeps; what it plays must not depend on that.
TEST_P(ShippedLevel, ItsHintWinsWithThreeStarsTheSameWayDrawnOrNot) {
    nlohmann::json first = play(GetParam().scene, std::nullopt, true);
    EXPECT_EQ(first.value("scene", ""), GetParam().scene);
    EXPECT_EQ(first.value("result", ""), "win");
    EXPECT_EQ(first.value("stars", 0), 3);
    // Drawn, up to the frame the undrawn run ended its attempt in: the same win at that frame.
    ASSERT_TRUE(first.contains("attemptEndFrame") && first["attemptEndFrame"].is_number());
    int endFrame = first["attemptEndFrame"].get<int>();
    nlohmann::json drawn = play(GetParam().scene, endFrame, true, Drawing::everyFrame);
    EXPECT_EQ(drawn.value("result", ""), "win");
    EXPECT_EQ(drawn.value("stars", 0), 3);
    EXPECT_EQ(drawn.value("timeUsed", -1.0), first.value("timeUsed", -2.0))
        << "a replayed hint must land at the same moment";
}

TEST_P(ShippedLevel, LeftAloneItIsNotWon) {
    // Without a length the run plays until the attempt has ended.
    nlohmann::json report = play(GetParam().scene, std::nullopt, false);
    EXPECT_EQ(report.value("result", ""), "fail") << "the fuse burns out before any win";
}

INSTANTIATE_TEST_SUITE_P(Catalog, ShippedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<CatalogLevel>& info) {
                             return info.param.scene;
                         });

// The check above sees the faults that leave a level loadable but not as written: each of
// these lines would fail a shipped level.
TEST(ShippedCatalog, ALevelWithBadContentLogsAnErrorForEachFault) {
    EXPECT_NONFATAL_FAILURE(
        play("broken_level", 30, false, Drawing::keptFramesOnly, {"--overlay-assets", kBadContent}),
        "broken_level logged errors while loading or playing");
    fz::test::ProcessResult run =
        runLevel("broken_level", {"--overlay-assets", kBadContent, "--frames", "30"});
    ASSERT_EQ(run.exitCode, 0) << "bad content is no crash\n" << run.err;
    std::string errors = joined(errorLines(run.err));
    const char* faults[] = {
        "unknown component type 'NoSuchGadget'",
        "SpriteRenderer has no field 'colour'",
        "reference 'nowhere'",
        "sprite 'Level/no_such_rock' not found",
    };
    for (const char* fault : faults) {
        EXPECT_NE(errors.find(fault), std::string::npos) << fault << " in\n" << run.err;
    }
    EXPECT_NE(run.out.find("\"scene\":\"broken_level\""), std::string::npos)
        << "it loaded and ran\n"
        << run.out;
}

TEST(ShippedCatalog, NamesLevels) {
    EXPECT_FALSE(shippedLevels().empty()) << "the catalog lists no level";
}

}  // namespace
}  // namespace fizzle
