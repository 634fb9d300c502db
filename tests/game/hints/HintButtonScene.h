#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/device/Device.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/RemoteConfig.h"
#include "game/hints/Hint.h"
#include "game/hints/HintHelper.h"
#include "game/hints/HintUI.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/play/GameController.h"
#include "game/ui/DialogController.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::test {

// The shipped level scenes of section "fall", loaded headless with their HUD, dialogs and
// keep-alive object (cover loader, ad wrapper over the stand-in network). The network fills
// every load at once and reports in lockstep with the frames; a video lasts 0.5 s.
class HintButtonTest : public fz::test::EngineTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    HintButtonTest() : savedAds_(fz::AdNetworkSettings::current()) {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::Preferences::resetGlobal();
        PrefManager::setPrivacyPolicyAccepted();  // the real ad wrapper waits for consent
        LevelManager::resetForTests();
        RemoteConfig::resetForTests(RemoteConfig{});
        resetHintFlags();
        fz::Device::setNetworkReachable(true);
        auto& ads = fz::AdNetworkSettings::current();
        ads = fz::AdNetworkSettings{};
        ads.loadDelaySeconds = 0.0f;
        ads.videoSeconds = 0.5f;
        ads.interstitialSeconds = 0.25f;
        ads.lockstep = true;
        auto device = std::make_unique<fz::RecordingAudioDevice>();
        audio = device.get();
        previousAudio_ = fz::Audio::install(std::move(device));
    }
    ~HintButtonTest() override {
        scene().destroyAll();
        fz::Audio::install(std::move(previousAudio_));
        fz::AdNetworkSettings::current() = savedAds_;
        fz::Device::setNetworkReachable(true);
        resetHintFlags();
        RemoteConfig::resetForTests();
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
    }

    // These are static flags that outlive a scene on purpose, to carry a request across a reload.
    // Left set, they would start the next test's level in a replay.
    static void resetHintFlags() {
        HintHelper::reloadFromHintClick = false;
        HintHelper::openEdit = false;
        HintHelper::recordingEnabled = false;
        HintHelper::autoplay = false;
    }

    // fall_<level + 1>, as the level list starts it; runs until its cover has opened.
    void play(int level) {
        LevelManager::sectionIndex = 0;
        LevelManager::levelIndex = level;
        // Level indexes start at 0 and scene names at 1, so play(1) loads fall_2. A failed
        // assertion leaves just this helper; the calling test carries on.
        ASSERT_TRUE(engine().sceneManager().loadNow("fall_" + std::to_string(level + 1)));
        seconds(1.0f);
    }
    // The extra frame makes up for the fraction cut off by the cast, so at least the asked time
    // passes: 0.5 s gives 31 frames.
    void seconds(float s) { frames(static_cast<int>(s * kFramesPerSecond) + 1); }
    // Runs until a scene change has covered, loaded and uncovered.
    void settleLoad() {
        // Gives up after 600 frames without failing, so a change that never ends shows up in the
        // caller's next check.
        for (int i = 0; i < 10 * kFramesPerSecond && SceneAnimCoverManager::isChangingScene();
             ++i) {
            frames(1);
        }
        frames(2);
    }

    // Passing true includes inactive objects. The tutorial level keeps its button hidden, and a
    // test still needs to reach it there.
    HintUI* button() { return scene().findObjectOfType<HintUI>(true); }
    Hint* counter() { return scene().findObjectOfType<Hint>(true); }
    HintHelper* replay() { return scene().findObjectOfType<HintHelper>(); }
    bool replaying() {
        HintHelper* helper = replay();
        return helper && helper->isInHint;
    }
    bool dialogShowing(DialogType type) {
        DialogController* dialogs = DialogController::instance.get();
        // Before a scene with dialogs is loaded there is no controller, which counts as "not
        // showing".
        return dialogs && dialogs->IsDialogShowing(type);
    }
    // Runs until the level-complete dialog shows (at most `limit` seconds of frames).
    bool runUntilWon(float limit) {
        for (int i = 0; i < static_cast<int>(limit * kFramesPerSecond); ++i) {
            if (dialogShowing(DialogType::win)) return true;
            frames(1);
        }
        // The loop looks before each frame, so the result of the last frame needs this extra look.
        return dialogShowing(DialogType::win);
    }
    int hintSounds() const {
        auto clips = audio->clips(fz::AudioEvent::Kind::Effect);
        return static_cast<int>(std::count_if(clips.begin(), clips.end(), [](const auto& c) {
            return c.find("hints") != std::string::npos;
        }));
    }
    static void setProgress(int levelsPassed, int hints) {
        PrefManager::setLevelPassed(levelsPassed);
        PrefManager::setHintCount(hints);
    }

    // Borrowed: fz::Audio owns the device, and the pointer is dead once the destructor has
    // installed the previous one.
    fz::RecordingAudioDevice* audio = nullptr;

    // Counts the publishes of one bus event while it lives.
    class EventProbe {
    public:
        explicit EventProbe(MessageManager::Event event) : event_(event) {
            MessageManager::instance().Subscribe(event_, this, &EventProbe::onEvent);
        }
        ~EventProbe() {
            MessageManager::instance().Unsubscribe(event_, this, &EventProbe::onEvent);
        }
        // The bus holds this probe's address from the constructor to the destructor. A copy would
        // never have subscribed, yet would unsubscribe when it dies.
        EventProbe(const EventProbe&) = delete;
        EventProbe& operator=(const EventProbe&) = delete;
        int count() const { return count_; }

    private:
        void onEvent() { ++count_; }
        MessageManager::Event event_;
        int count_ = 0;
    };

private:
    fz::AdNetworkSettings savedAds_;
    std::unique_ptr<fz::AudioDevice> previousAudio_;
};

}  // namespace fizzle::test
