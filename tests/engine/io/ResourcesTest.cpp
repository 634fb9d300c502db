#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The root is static state shared with other tests, so the old one is saved before it is
    // replaced. Members are initialised before the constructor body runs, so dir_ already exists
    // and previousRoot_ still sees the old root.
    ResourcesTest() : previousRoot_(Resources::root()) { Resources::setRoot(dir_.path()); }
    // Runs before dir_ is destroyed, so the root never points at a folder that is gone.
    ~ResourcesTest() override { Resources::setRoot(previousRoot_); }

    void write(const std::string& name, const std::string& content) {
        std::filesystem::path file = dir_.path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content;
    }

    test::TempDir dir_;
    std::filesystem::path previousRoot_;
};

TEST_F(ResourcesTest, LoadTextPrefersTheExactNameThenTxtThenJson) {
    // Files are added from the lowest priority up, so each new one has to win over those already
    // there.
    write("LevelConfig/sectionConfig.json", "json");
    EXPECT_EQ(Resources::loadText("LevelConfig/sectionConfig"), "json");
    write("LevelConfig/sectionConfig.txt", "txt");
    EXPECT_EQ(Resources::loadText("LevelConfig/sectionConfig"), "txt");
    write("LevelConfig/sectionConfig", "exact");
    EXPECT_EQ(Resources::loadText("LevelConfig/sectionConfig"), "exact");
}

TEST_F(ResourcesTest, MissingTextIsNulloptWithOneLogLine) {
    LogCapture capture;
    EXPECT_EQ(Resources::loadText("Localization/Text/Klingon"), std::nullopt);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("Localization/Text/Klingon"));
}

TEST_F(ResourcesTest, ADirectoryIsNotAResource) {
    std::filesystem::create_directories(dir_.path() / "Hints");
    LogCapture capture;
    EXPECT_EQ(Resources::loadText("Hints"), std::nullopt);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ResourcesTest, LoadJsonParsesAndLogsMalformedContent) {
    write("Hints/Release/fall_3.json", R"({"steps": [1, 2]})");
    write("Hints/Release/broken.json", R"({"steps": [1, )");
    std::optional<nlohmann::json> hints = Resources::loadJson("Hints/Release/fall_3");
    ASSERT_TRUE(hints);
    EXPECT_EQ((*hints)["steps"].size(), 2u);

    // Opened after the good load, so the one line counted is the parse failure, which names the
    // resource as the caller gave it.
    LogCapture capture;
    EXPECT_EQ(Resources::loadJson("Hints/Release/broken"), std::nullopt);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("Hints/Release/broken"));
}

// Scenes, templates and animators share one set of limits unless a reader names its own.
TEST_F(ResourcesTest, ResourcesBeyondTheirLimitsAreRefusedWithTheReason) {
    write("Scenes/Deep.json", std::string(65, '[') + std::string(65, ']'));
    write("Scenes/Huge.json", "[" + std::string(kResourceJsonLimits.maxBytes, ' ') + "]");
    write("Hints/Release/big.json", R"({"hints": []})");
    LogCapture capture;
    EXPECT_TRUE(Resources::loadJson("Scenes/Deep", {1024, 65}));
    EXPECT_EQ(Resources::loadJson("Scenes/Deep"), std::nullopt);
    EXPECT_TRUE(capture.contains("Could not parse Scenes/Deep: it nests deeper than 64 levels"));
    EXPECT_EQ(Resources::loadJson("Scenes/Huge"), std::nullopt);
    EXPECT_TRUE(capture.contains("Huge.json is 1048578 bytes, more than the 1048576 it may hold"));
    EXPECT_EQ(Resources::loadText("Hints/Release/big", 8), std::nullopt);
    EXPECT_TRUE(capture.contains("big.json is 13 bytes, more than the 8 it may hold"));
    EXPECT_EQ(capture.lines().size(), 3u) << ::testing::PrintToString(capture.lines());
}

TEST_F(ResourcesTest, PathsOutsideTheRootAreRefusedAndLogged) {
    // A file beside the root that an escaping path would reach.
    std::filesystem::path outside = dir_.path().parent_path() / "outside-secret.txt";
    // The .txt ending matters: loadText tries that extension, so an escaping name without it would
    // find this file if it were resolved.
    std::ofstream(outside) << "secret";
    const std::string absolute = outside.string();
    // The second path steps into a folder and then two levels up, ending one above the root. "./x"
    // would stay inside but is refused as well, as are the empty name and the backslash form.
    for (std::string_view path :
         {std::string_view("../outside-secret"), std::string_view("a/../../outside-secret"),
          std::string_view(absolute), std::string_view("./x"), std::string_view(""),
          std::string_view("..\\outside-secret")}) {
        // A new capture for each path keeps the count of one line separate per case.
        LogCapture capture;
        EXPECT_EQ(Resources::loadText(path), std::nullopt) << path;
        EXPECT_EQ(capture.lines().size(), 1u) << path;
        EXPECT_TRUE(capture.contains("Refused")) << path;
    }
    // This file lies beside the temporary folder, not in it, so it needs its own removal.
    std::filesystem::remove(outside);
}

TEST_F(ResourcesTest, SafePathTable) {
    struct Case {
        std::string_view path;
        bool safe;
    };
    // Dots count only as a whole segment: "a..b" is an ordinary name, while "a/.." is refused even
    // though it leads no higher than the root.
    for (Case c : {Case{"Man/man3/body", true}, Case{"fonts/DIN Alternate Bold", true},
                   Case{"a..b/c", true}, Case{"..", false}, Case{"a/..", false},
                   Case{"/abs", false}, Case{"a/./b", false}, Case{"", false}})
        EXPECT_EQ(Resources::isSafePath(c.path), c.safe) << c.path;
}

TEST_F(ResourcesTest, FindTriesExtensionsInOrderWithoutLogging) {
    write("Audio/click.ogg", "o");
    write("Audio/click.wav", "w");
    LogCapture capture;
    // An extension may be given with or without its dot. Both files exist, so the order of the
    // list alone decides which is found.
    constexpr std::array<std::string_view, 2> kAudio{"wav", ".ogg"};
    EXPECT_EQ(Resources::find("Audio/click", kAudio), dir_.path() / "Audio/click.wav");
    constexpr std::array<std::string_view, 2> kOggFirst{".ogg", ".wav"};
    EXPECT_EQ(Resources::find("Audio/click", kOggFirst), dir_.path() / "Audio/click.ogg");
    EXPECT_EQ(Resources::find("Audio/boom", kAudio), std::nullopt);
    EXPECT_TRUE(capture.lines().empty());

    // Unlike a missing file, a refused path is logged by find too.
    EXPECT_EQ(Resources::find("../Audio/click", kAudio), std::nullopt);
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace fz
