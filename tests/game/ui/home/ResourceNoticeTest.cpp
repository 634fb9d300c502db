/*
 * Breaks the game data in several ways and checks that the player ends on a usable Home with the
 * right message, or with no scene when Home itself cannot load. The damage is an empty catalog
 * laid over the shipped one, a scene name that does not load, a level that fails the wholeness
 * check, or a resource root without a usable Home. The notice, its level check, the daily reward
 * hook and the overlay are static state, so the fixture sets them up and puts them back around
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/home/HomeController.h"
#include "game/ui/home/ResourceNotice.h"
#include "tests/game/ui/home/HomeFixture.h"

namespace fizzle {
namespace {

// The message a damaged package gets the player, on the shipped home screen.
class ResourceNoticeTest : public test::MenuSceneTest {
protected:
    ResourceNoticeTest() {
        ResourceNotice::reset();
        ResourceNotice::watch(engine().sceneManager());
        // Due every visit: the message must not be buried under it.
        HomeController::isDailyRewardDue = [] { return true; };
    }
    // This body runs before the members are destroyed, so the overlay is dropped while its
    // temporary directory still exists.
    ~ResourceNoticeTest() override {
        HomeController::isDailyRewardDue = nullptr;
        ResourceNotice::levelIsWhole = nullptr;
        fz::Resources::setOverlay({});
        ResourceNotice::reset();
    }
    // The catalog as a damaged package leaves it: there, but without a line.
    void emptyCatalog() {
        std::filesystem::create_directories(overlay_.path() / "LevelConfig");
        std::ofstream(overlay_.path() / "LevelConfig" / "sectionConfig.txt") << "";
        fz::Resources::setOverlay(overlay_.path());
        // The catalog is forgotten after the overlay is in place, so the next read finds the empty
        // file.
        LevelManager::resetForTests();
    }
    static std::string textOf(Dialog& dialog, std::string_view path) {
        fz::Transform* found = dialog.transform().find(path);
        auto* text = found ? found->gameObject().getComponent<fz::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
    // The dialog on top, when it is the message with these texts.
    void expectMessage(const std::string& message) {
        Dialog* top = dialogs().current.get();
        ASSERT_NE(top, nullptr) << "no dialog open";
        // The message borrows the noInternet dialog, so the kind alone does not identify it; the
        // title and text below do.
        EXPECT_EQ(top->dialogType, DialogType::noInternet);
        EXPECT_EQ(textOf(*top, "Panel/Ribbon/Title"), "GAME DATA ERROR");
        EXPECT_EQ(textOf(*top, "Panel/Message"), message);
    }

private:
    fz::test::TempDir overlay_;
};

constexpr const char* kCatalogMessage = "The level list is damaged.\nPlease reinstall the game.";
constexpr const char* kSceneMessage = "Some game data is damaged.\nPlease reinstall the game.";

TEST_F(ResourceNoticeTest, AnEmptyCatalogIsToldOnHomeAndPlayStaysThere) {
    emptyCatalog();
    start("Home");
    settle();
    expectMessage(kCatalogMessage);
    EXPECT_EQ(ResourceNotice::lastShown(), ResourceNotice::kCatalogKey);

    dialogs().CloseCurrentDialog();
    settle();
    // The reward is due on each visit here, so an empty screen after closing shows that the
    // message replaced it and did not just come first.
    ASSERT_FALSE(dialogs().IsDialogShowing()) << "the daily reward stayed away";
    press("HomeUI/SafeArea/play");
    settle();
    EXPECT_EQ(active(), "Home");
    // The message comes up a second time: having been shown once on arrival does not silence it
    // when play is pressed.
    expectMessage(kCatalogMessage);
}

TEST_F(ResourceNoticeTest, ALevelThatCannotLoadFromHomeIsToldAndHomeStaysUsable) {
    start("Home");
    settle();
    // With whole data the reward is the dialog on top, and it has to go first or expectMessage
    // would look at it instead.
    dialogs().CloseCurrentDialog();  // the daily reward
    settle();
    ASSERT_FALSE(dialogs().IsDialogShowing());
    // No builder is registered for this name, and Home must survive the failed request as the
    // active scene.
    SceneAnimCoverManager::request("Nowhere");
    settle();
    EXPECT_EQ(active(), "Home");
    expectMessage(kSceneMessage);
    EXPECT_FALSE(SceneAnimCoverManager::isChangingScene()) << "the cover opened again";
    dialogs().CloseCurrentDialog();
    settle();
    press("HomeUI/SafeArea/play");
    settle();
    // With fresh progress play leads to the first level, whose registered builder makes an empty
    // scene.
    EXPECT_EQ(active(), "fall_1") << "play works after the message";
}

TEST_F(ResourceNoticeTest, AFirstSceneThatCannotLoadGivesWayToHomeWithTheMessage) {
    EXPECT_FALSE(engine().sceneManager().loadNow("fall_404"));
    // The failed load returns at once, and a single frame is enough for Home to take its place.
    frames(1);
    EXPECT_EQ(active(), "Home");
    settle();
    expectMessage(kSceneMessage);
    EXPECT_EQ(ResourceNotice::lastShown(), ResourceNotice::kSceneKey);
}

TEST_F(ResourceNoticeTest, ACatalogLevelWithoutItsPartsGivesWayToHomeWithTheMessage) {
    // The stand-in level scenes are empty: no hero in them.
    ResourceNotice::levelIsWhole = [](const fz::Scene& scene) {
        return scene.find("Man") != nullptr;
    };
    start("Home");
    settle();
    dialogs().CloseCurrentDialog();  // the daily reward
    settle();
    // Only catalog levels are held to it: the section list is no level.
    SceneAnimCoverManager::request("Section");
    settle();
    EXPECT_EQ(active(), "Section");
    SceneAnimCoverManager::request("fall_1");
    settle();
    EXPECT_EQ(active(), "Home");
    expectMessage(kSceneMessage);
}

TEST_F(ResourceNoticeTest, AHomeSceneThatCannotLoadIsNotRetriedForever) {
    // Home is also where a failed load falls back to, so a Home that fails could ask for itself
    // again without end.
    fz::Resources::setRoot(std::filesystem::path(FIZZLE_TEST_FIXTURES) / "Scenes");
    EXPECT_FALSE(engine().sceneManager().loadNow("Home"));
    // One frame more than the fallback needs when Home does load, so a repeated request would show
    // up as pending.
    frames(2);
    EXPECT_FALSE(engine().sceneManager().hasPendingLoad());
    EXPECT_EQ(active(), "");
}

}  // namespace
}  // namespace fizzle
