#pragma once

#include "tests/game/ui/DialogProbe.h"

// Shared by the level-complete, level-fail and pause dialog tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/RemoteConfig.h"
#include "game/levels/ButtonBase.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/DialogWin.h"
#include "game/ui/LevelAttempt.h"
#include "tests/game/ui/DialogTestScene.h"
#include "tests/support/screen/HeadlessScreen.h"

namespace fizzle::test {

// Stands in for the ad module's rewarded-video button: a click is a video watched to the
// end, so it publishes its event at once.
class WatchedVideoButton : public ButtonBase {
public:
    MessageManager::Event VideoFrom = MessageManager::Event::EMPTY;
    int videos = 0;

    void OnClick() override {
        ++videos;
        MessageManager::instance().Publish(VideoFrom);
    }
};

inline void registerWatchedVideoButton() {
    fz::ComponentRegistry::global()
        .add<WatchedVideoButton>("ButtonVideo")
        .custom("VideoFrom", [](WatchedVideoButton& b, const nlohmann::json& j, fz::LoadContext&) {
            for (int32_t e = 0; e < MessageManager::EventLength; ++e) {
                auto event = static_cast<MessageManager::Event>(e);
                if (MessageManager::eventName(event) == j.get<std::string>()) b.VideoFrom = event;
            }
        });
}

// The shipped result and pause dialogs in English, over a scene with a dialog controller and
// a scene cover (without an animation, so a scene change happens in the frame it is asked
// for). The shipped catalog has one section "fall" of 10 levels; the level being played is
// the third. Kinds the dialogs open but that are built elsewhere (lottery, limitedSkin,
// charactor) use a notice's template, so that the test sees them open.
class ResultDialogTest : public DialogTest, public DialogProbe {
protected:
    static constexpr int kLevel = 2;

    ResultDialogTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        registerWatchedVideoButton();
        LocalizationManager::resetForTests();
        LevelManager::resetForTests();
        RemoteConfig::resetForTests(RemoteConfig{});
        LevelManager::sectionIndex = 0;
        LevelManager::levelIndex = kLevel;
        PrefManager::setUnlockLevel(0, kLevel);
        PrefManager::gameCount = 0;
        LevelAttempt::starCount = 3;
        DialogWin::showInterstitial = [this] { ++interstitials; };
        DialogWin::isHaveManPromote = nullptr;
        for (std::string name : {"Home", "Level", "Section"}) registerScene(name);
        for (int level = 1; level <= 10; ++level) registerScene("fall_" + std::to_string(level));

        scene().createObject("Cover")->addComponent<SceneAnimCoverManager>();
        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::win, "Prefabs/Dialogs/DialogWin");
        use(*dialogs, DialogType::lose, "Prefabs/Dialogs/DialogFail");
        use(*dialogs, DialogType::pause, "Prefabs/Dialogs/DialogPause");
        use(*dialogs, DialogType::lottery, "Prefabs/Dialogs/DialogVideoLoading");
        use(*dialogs, DialogType::limitedSkin, "Prefabs/Dialogs/DialogNoInternet");
        use(*dialogs, DialogType::charactor, "Prefabs/Dialogs/DialogNoInternet");
    }
    ~ResultDialogTest() override {
        DialogWin::showInterstitial = nullptr;
        DialogWin::isHaveManPromote = nullptr;
        PrefManager::gameCount = 0;
        LevelAttempt::starCount = 3;
        fz::SceneManager::clearBuilders();
        LevelManager::resetForTests();
        LocalizationManager::resetForTests();
        RemoteConfig::resetForTests();
    }

    void registerScene(const std::string& name) {
        fz::SceneManager::registerBuilder(name, [](fz::Scene&) {});
    }
    static void use(DialogController& c, DialogType type, std::string path) {
        c.baseDialogs[static_cast<size_t>(type)].path = std::move(path);
    }
    // Real time runs on while the dialogs hold the game still; small frames keep the
    // fixed timings sharp.
    void seconds(float s) {
        int count = static_cast<int>(s / kFrame + 0.5f);
        engine().run(count, kFrame);
    }

    static bool shown(const fz::Ref<fz::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    DialogType currentKind() {
        Dialog* top = controller().current.get();
        return top ? top->dialogType : DialogType::adBreaker;
    }
    // The scene a button's request loads, once the frame that carries it out has run.
    std::string loadedScene() {
        frames(1);
        return engine().sceneManager().activeSceneName();
    }

    static constexpr float kFrame = 0.005f;
    int interstitials = 0;
};

// Draws a dialog over a plain background into a headless window. The pictures go to
// $FIZZLE_SCREENSHOT_DIR when set (to look at), else to a temporary folder.
class ResultDialogScreenshotTest : public ResultDialogTest {
protected:
    using Rgb = fz::test::HeadlessScreen::Rgb;
    // A pixel of the last frame, as the picture shows it (origin top-left).
    Rgb at(int x, int y) { return screen_.pixel(x, y); }
    static bool golden(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }
    static bool grey(Rgb c) {
        return std::abs(c.r - c.g) < 45 && std::abs(c.g - c.b) < 45 && c.r < 225 && c.r > 70;
    }
    std::filesystem::path shot(const char* file) {
        std::filesystem::path path = screen_.save(file);
        EXPECT_FALSE(path.empty()) << file;
        return path;
    }

    fz::test::HeadlessScreen screen_{engine()};
};

}  // namespace fizzle::test
