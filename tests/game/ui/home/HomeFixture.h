#pragma once

// Shared by the consent, home and coin counter tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/device/Device.h"
#include "engine/ui/Button.h"
#include "game/core/PrefManager.h"
#include "game/levels/BaseController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/DialogController.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::test {

// The shipped menu scenes on fresh preferences, in English, with sounds going to a recording
// device and the browser replaced by a list of the addresses it was asked to open. Level and
// section scenes are empty stand-ins, so that a test sees which one the menus load. The log
// is captured: this test program does not link the physics and level behaviours the hero on
// the home screen carries, whose unknown types would otherwise fill the output.
class MenuSceneTest : public fz::test::EngineTest {
protected:
    MenuSceneTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
        LocalizationManager::resetForTests();
        PrefManager::setLocalization("English");
        auto device = std::make_unique<fz::RecordingAudioDevice>();
        audio = device.get();
        previousAudio_ = fz::Audio::install(std::move(device));
        fz::Device::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        for (const char* name : {"Section", "fall_1", "fall_2", "fall_3", "fall_10"}) {
            fz::SceneManager::registerBuilder(name, [](fz::Scene&) {});
        }
    }
    ~MenuSceneTest() override {
        // The scene (and the sound manager's sources) go before the device they use.
        scene().destroyAll();
        fz::SceneManager::clearBuilders();
        fz::Audio::install(std::move(previousAudio_));
        fz::Device::setUrlOpener(nullptr);
        LocalizationManager::resetForTests();
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
    }

    // Loads a shipped scene as the game's first scene, and runs its first frame.
    void start(const std::string& name) {
        ASSERT_TRUE(engine().sceneManager().loadNow(name)) << name;
        frames(1);
    }
    std::string active() { return engine().sceneManager().activeSceneName(); }
    // Longer than the cover takes to close, load and open again.
    void settle() { frames(90); }

    fz::GameObject* find(std::string_view path) {
        for (fz::GameObject* root : scene().roots()) {
            if (path == root->name()) return root;
            size_t slash = path.find('/');
            if (slash == std::string_view::npos || path.substr(0, slash) != root->name()) continue;
            if (fz::Transform* found = root->transform().find(path.substr(slash + 1)))
                return &found->gameObject();
        }
        return nullptr;
    }
    // A tap on the button at `path`: every listener of its click runs.
    void press(std::string_view path) {
        fz::GameObject* object = find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path << " is hidden";
        auto* button = object->getComponent<fz::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->click();
    }
    bool shown(std::string_view path) {
        fz::GameObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    static DialogController& dialogs() { return *DialogController::instance; }

    fz::LogCapture log;
    fz::RecordingAudioDevice* audio = nullptr;
    std::vector<std::string> opened;  // addresses handed to the browser

private:
    std::unique_ptr<fz::AudioDevice> previousAudio_;
};

}  // namespace fizzle::test
