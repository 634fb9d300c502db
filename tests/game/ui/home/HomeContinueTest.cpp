#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "game/core/PrefManager.h"
#include "game/levels/LevelManager.h"
#include "game/ui/home/HomeController.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

// Three sections: A (open, 3 levels), B (6 stars, 2 levels), C (9 stars, 2 levels).
constexpr const char* kCatalog =
    "{\"unlockStarCount\": 0, \"name\": \"A\", \"sceneName\": [1, 2, 3]}\n"
    "{\"unlockStarCount\": 6, \"name\": \"B\", \"sceneName\": [1, 2]}\n"
    "{\"unlockStarCount\": 9, \"name\": \"C\", \"sceneName\": [1, 2]}\n";

// Where the home screen's play goes with a catalog of several sections. The home screen is
// a controller made in code; without a cover, scenes change in the frame they are asked for.
class HomeContinueTest : public fz::test::EngineTest {
protected:
    HomeContinueTest() {
        EXPECT_TRUE(fz::files::createDirectories(root_.path() / "LevelConfig"));
        EXPECT_TRUE(
            fz::files::writeAllText(root_.path() / "LevelConfig" / "sectionConfig.txt", kCatalog));
        fz::Resources::setRoot(root_.path());
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
        PrefManager::setSoundEnable(false);
        PrefManager::setBgMusiceEnable(false);
        fz::SceneManager::registerBuilder(
            "Home", [](fz::Scene& s) { s.createObject("Home")->addComponent<HomeController>(); });
        for (const char* name : {"A_1", "A_2", "A_3", "B_1", "B_2", "C_1", "C_2"}) {
            fz::SceneManager::registerBuilder(name, [](fz::Scene&) {});
        }
    }
    ~HomeContinueTest() override {
        scene().destroyAll();
        fz::SceneManager::clearBuilders();
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
    }

    // Stores the best stars of a section's levels; the first `passed` of them count as passed.
    static void progress(int section, std::vector<int> stars, int passed) {
        for (int level = 0; level < static_cast<int>(stars.size()); ++level)
            PrefManager::setStar(section, level, stars[level]);
        PrefManager::setUnlockLevel(section, passed);
    }
    std::string play() {
        EXPECT_TRUE(engine().sceneManager().loadNow("Home"));
        frames(1);
        scene().findObjectOfType<HomeController>()->onPlay();
        frames(1);
        return engine().sceneManager().activeSceneName();
    }

    fz::LogCapture log;

private:
    fz::test::TempDir root_;
};

TEST_F(HomeContinueTest, FreshDataStartsTheFirstLevel) {
    EXPECT_EQ(play(), "A_1");
}

TEST_F(HomeContinueTest, StarsExactlyAtASectionsRequirementOpenIt) {
    progress(0, {2, 2, 2}, 3);  // 6 stars: B needs 6
    EXPECT_EQ(play(), "B_1");
}

TEST_F(HomeContinueTest, OneStarShortReplaysTheLastLevelOfTheFinishedSection) {
    progress(0, {2, 2, 1}, 3);  // 5 stars
    EXPECT_EQ(play(), "A_3");
}

TEST_F(HomeContinueTest, AnOpenSectionWaitsUntilThePreviousOneIsFinished) {
    progress(0, {3, 3, 0}, 2);  // 6 stars, A_3 not passed yet
    EXPECT_EQ(play(), "A_3");
}

TEST_F(HomeContinueTest, ProgressInASectionContinuesThere) {
    progress(0, {3, 3, 2}, 3);
    progress(1, {0, 0}, 1);  // 8 stars: C stays shut
    EXPECT_EQ(play(), "B_2");
}

TEST_F(HomeContinueTest, ThirdSectionAtExactlyItsStarsAfterTheSecondIsFinished) {
    progress(0, {3, 3, 1}, 3);
    progress(1, {1, 1}, 2);  // 9 stars: C needs 9
    EXPECT_EQ(play(), "C_1");
}

TEST_F(HomeContinueTest, ASectionOpenOnlyByAnUnlockIsNotWhereContinueGoes) {
    progress(0, {3, 3, 0}, 3);
    progress(1, {1, 1}, 2);  // 8 stars
    PrefManager::setLastSectionUnlocked(2);
    EXPECT_EQ(play(), "B_2");
}

}  // namespace
}  // namespace fizzle
