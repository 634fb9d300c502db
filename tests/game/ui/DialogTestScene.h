#pragma once

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "game/core/PrefManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::test {

// A dialog that records what the framework does to it.
class ProbeDialog : public Dialog {
public:
    DialogType typeAtAwake = DialogType::adBreaker;
    std::string fromAtAwake = "unset";
    int shows = 0;
    int backPresses = 0;
    int completeCloses = 0;

    void awake() override {
        Dialog::awake();
        typeAtAwake = dialogType;
        fromAtAwake = from;
    }
    void Show() override {
        ++shows;
        Dialog::Show();
    }
    void OnBackPressed() override {
        ++backPresses;
        Dialog::OnBackPressed();
    }
    void OnDialogCompleteClosed() override {
        ++completeCloses;
        Dialog::OnDialogCompleteClosed();
    }
};

inline void registerProbeDialog() {
    auto probe = fz::ComponentRegistry::global().add<ProbeDialog>("ProbeDialog");
    Dialog::addFields(probe);
}

// A scene with a DialogController whose templates are the fixtures in
// tests/fixtures/game/ui/ (see DialogScene.json for which kind uses which), sounds
// going to a recording device, and fresh preferences.
class DialogTest : public fz::test::EngineTest {
protected:
    DialogTest() {
        registerProbeDialog();
        fz::Preferences::resetGlobal();
        // The fixtures hold no sounds; the shipped-asset tests turn sound back on.
        PrefManager::setSoundEnable(false);
        auto device = std::make_unique<fz::RecordingAudioDevice>();
        audio = device.get();
        previousAudio_ = fz::Audio::install(std::move(device));
    }
    ~DialogTest() override {
        // The scene (and the sound manager's sources) go before the device they use.
        scene().destroyAll();
        fz::Audio::install(std::move(previousAudio_));
        fz::Preferences::resetGlobal();
    }

    // Builds the fixture scene and returns its controller.
    DialogController& loadDialogScene() {
        auto file = fz::Resources::loadJson("game/ui/DialogScene");
        if (file) fz::SceneLoader::buildScene(scene(), *file, "game/ui/DialogScene");
        frames(1);
        return controller();
    }
    DialogController& controller() { return *DialogController::instance; }

    Dialog* show(DialogType type, DialogShow option, std::string_view from = {}) {
        Dialog* dialog = controller().GetDialog(type, from);
        controller().ShowDialog(dialog, option);
        return dialog;
    }
    template <class T = Dialog>
    T& showAs(DialogType type, DialogShow option) {
        Dialog* dialog = show(type, option);
        EXPECT_NE(dialog, nullptr);
        return *dynamic_cast<T*>(dialog);
    }
    // Longer than any clip of the fixtures.
    void settle() { frames(30); }

    fz::RecordingAudioDevice* audio = nullptr;

private:
    std::unique_ptr<fz::AudioDevice> previousAudio_;
};

}  // namespace fizzle::test
