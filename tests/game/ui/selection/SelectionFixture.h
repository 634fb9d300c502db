#pragma once

// Shared by the section and level screen tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/platform/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperMode.h"
#include "game/levels/BaseController.h"
#include "game/levels/ButtonGoToScene.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/selection/LevelController.h"
#include "game/ui/selection/LevelItem.h"
#include "game/ui/selection/SectionController.h"
#include "game/ui/selection/SectionItem.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle::test {

// The shipped "Section" and "Level" scenes in English over a fixture catalog (read from
// tests/fixtures/game/selection/<catalog>), with a scene cover that changes scenes at once and
// stands in for the keep-alive object. Home and the level scenes are empty stand-ins.
class SelectionTest : public DialogTest {
protected:
    SelectionTest() {
        registerWatchedVideoButton();
        LocalizationManager::resetForTests();
        LevelManager::resetForTests();
        LevelManager::showStarUnlockTip = false;
        DeveloperMode::openEdit = false;
        fz::GameObject* keepAlive = scene().createObject("KeepAlive");
        scene().setDontDestroyOnLoad(*keepAlive);
        keepAlive->addComponent<SceneAnimCoverManager>();
        BaseController::dontDestroyInstance = keepAlive;
        ButtonGoToScene::isDialogShowing = &DialogController::isAnyDialogShowing;
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
    }
    ~SelectionTest() override {
        scene().destroyAll();
        BaseController::dontDestroyInstance.reset();
        ButtonGoToScene::isDialogShowing = nullptr;
        DeveloperMode::openEdit = false;
        LevelManager::showStarUnlockTip = false;
        fz::SceneManager::clearBuilders();
        LevelManager::resetForTests();
        LocalizationManager::resetForTests();
    }

    // Builds the catalog from the fixture (with the progress stored so far), then goes back to
    // the shipped resources; the catalog stays for the test.
    void useCatalog(std::string_view name) {
        fz::Resources::setRoot(fixtures() / "game" / "selection" / std::string(name));
        LevelManager::levelData();
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::SceneManager::registerBuilder("Home", [](fz::Scene&) {});
        for (const LevelManager::Section& s : LevelManager::levelData()) {
            for (int level = 0; level < s.levelCount(); ++level) {
                fz::SceneManager::registerBuilder(s.levelSceneName(level), [](fz::Scene&) {});
            }
        }
    }
    // Loads a scene the way a button does, and lets its list build and scroll.
    void open(const std::string& sceneName) {
        SceneAnimCoverManager::request(sceneName);
        frames(3);
        ASSERT_EQ(activeScene(), sceneName);
    }
    std::string activeScene() { return engine().sceneManager().activeSceneName(); }

    template <class Item, class Controller>
    std::vector<Item*> itemsOf() {
        std::vector<Item*> items;
        auto* controller = scene().findObjectOfType<Controller>();
        if (!controller || !controller->scrollView || !controller->scrollView->content)
            return items;
        for (fz::Transform* child : controller->scrollView->content->transform().children()) {
            if (auto* item = child->gameObject().template getComponent<Item>()) {
                items.push_back(item);
            }
        }
        return items;
    }
    std::vector<SectionItem*> cards() { return itemsOf<SectionItem, SectionController>(); }
    std::vector<LevelItem*> levels() { return itemsOf<LevelItem, LevelController>(); }
    fz::RectTransform& listContent() {
        auto* view = scene().findObjectOfType<fz::ScrollView>();
        return *view->content;
    }

    static std::string textOf(const fz::Ref<fz::Text>& text) {
        return text ? text->text() : "<no text>";
    }
    static bool shown(const fz::Ref<fz::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    static void click(fz::Behaviour& item) {
        auto* button = item.getComponent<fz::Button>();
        ASSERT_NE(button, nullptr);
        button->click();
    }
    Dialog* top() {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs ? dialogs->current.get() : nullptr;
    }
    DialogType topKind() {
        Dialog* d = top();
        return d ? d->dialogType : DialogType::adBreaker;
    }
    void pressBack() {
        fz::Input::injectBackKey();
        frames(2);
    }
    static void stars(int section, int level, int count) {
        PrefManager::setStar(section, level, count);
    }
};

}  // namespace fizzle::test
