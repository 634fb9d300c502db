/*
 * Runs the recorder with section names that hold parent steps or an absolute path. Each case
 * writes such a name into the section config, loads the scene, taps once, and compares the paths
 * under the test's root before and after, leaving out the record folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "game/hints/HintHelper.h"
#include "game/levels/LevelManager.h"
#include "tests/game/hints/HintLevel.h"

namespace fizzle::test {
namespace {

// The recorder names its file after the catalog's section and scene; whatever those names hold,
// nothing is written outside the record folder.
// Every path under `folder` but those in `skipped`.
std::set<std::filesystem::path> filesUnder(const std::filesystem::path& folder,
                                           const std::filesystem::path& skipped) {
    std::set<std::filesystem::path> files;
    auto it = std::filesystem::recursive_directory_iterator(folder);
    for (; it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (it->path() == skipped) {
            // Without this the walk would still enter the folder and list its contents, whose
            // paths differ from `skipped`.
            it.disable_recursion_pending();
            continue;
        }
        files.insert(it->path());
    }
    return files;
}

class HintRecorderPathTest : public HintLevelTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    HintRecorderPathTest() { HintHelper::recordingEnabled = true; }
};

TEST_P(HintRecorderPathTest, NothingIsWrittenOutsideTheRecordFolder) {
    const std::string section = GetParam();
    std::filesystem::path records = root() / "records";
    std::filesystem::create_directories(records);
    // The record folder moves one level below the root, so that the rest of the root can be
    // compared.
    HintHelper::setRecordRoot(records);
    std::ofstream(root() / "LevelConfig" / "sectionConfig.txt")
        << R"({"unlockStarCount": 0, "name": ")" << section << R"(", "sceneName": [1]})" << '\n';
    // The reset follows the write, so that the level manager goes by the new section name.
    LevelManager::resetForTests();
    registerScene(section + "_1");
    LevelManager::levelIndex = 0;
    ASSERT_TRUE(engine().sceneManager().loadNow(section + "_1"));
    frames(1);

    // Taken after the load, so a difference can only come from the tap.
    const std::set<std::filesystem::path> before = filesUnder(root(), records);
    fz::LogCapture log;
    tap("upper");
    EXPECT_FALSE(active("upper")) << "the tap itself still plays";
    EXPECT_EQ(filesUnder(root(), records), before) << "written for section " << section;
    // Only names with a parent step must log a refusal; for "/tmp/box" the log is left open.
    if (section.find("..") != std::string::npos) {
        EXPECT_TRUE(log.contains("not written"));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, HintRecorderPathTest,
                         ::testing::Values("../box", "../../box", "/tmp/box", "box/../../../x"));

}  // namespace
}  // namespace fizzle::test
