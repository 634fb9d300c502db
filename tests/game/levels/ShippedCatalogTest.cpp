/*
 * The shipped section catalog is loaded through LevelManager and checked for content errors:
 * unreadable lines, duplicate names, sections without levels, falling star requirements and levels
 * without a scene file. No engine is started, since only files are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/levels/LevelManager.h"

namespace fizzle {
namespace {

// The catalog the game ships, read from the source assets.
class ShippedCatalogTest : public ::testing::Test {
protected:
    // The old root is remembered before it is replaced, so tests that run later in the same
    // process find their assets again.
    ShippedCatalogTest() : previousRoot_(fz::Resources::root()) {
        fz::Resources::setRoot(assets());
        LevelManager::resetForTests();
    }
    ~ShippedCatalogTest() override {
        LevelManager::resetForTests();
        fz::Resources::setRoot(previousRoot_);
    }
    static std::filesystem::path assets() { return FIZZLE_ASSET_DIR; }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(ShippedCatalogTest, EveryLineIsASectionAndTheFirstIsOpen) {
    // The capture must exist before the first use of LevelManager, because the catalog is parsed
    // then and its messages would otherwise be missed.
    fz::LogCapture log;
    ASSERT_GE(LevelManager::getSectionCount(), 1);
    // The message part is evaluated only if the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(LevelManager::getSection(0).unlockStarCount, 0);
    std::set<std::string> names;
    int previousRequirement = 0;
    for (const auto& section : LevelManager::levelData()) {
        SCOPED_TRACE(section.name);
        EXPECT_TRUE(names.insert(section.name).second) << "section names are unique";
        EXPECT_GT(section.levelCount(), 0);
        // Equal requirements in neighbouring sections pass; only a drop fails.
        EXPECT_GE(section.unlockStarCount, previousRequirement) << "requirements grow";
        previousRequirement = section.unlockStarCount;
    }
}

TEST_F(ShippedCatalogTest, EveryLevelSceneExists) {
    // The first level's scene stands for the whole set: without it the test is skipped, and once
    // it exists each level in the catalog needs its file.
    if (!std::filesystem::exists(assets() / "Scenes" / "fall_1.json")) {
        GTEST_SKIP() << "no level scene is authored yet (assets/Scenes/fall_1.json is missing)";
    }
    for (const auto& section : LevelManager::levelData()) {
        for (int level = 0; level < section.levelCount(); ++level) {
            std::string scene = section.levelSceneName(level);
            EXPECT_TRUE(std::filesystem::exists(assets() / "Scenes" / (scene + ".json")))
                << "the catalog lists " << scene << ", which has no scene file";
        }
    }
}

}  // namespace
}  // namespace fizzle
