#pragma once

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/ads/SimulatedAdNetwork.h"
#include "engine/platform/device/Device.h"
#include "game/ads/AdAssistant.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/ui/DialogController.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::test {

// The shipped ad wrapper template over a stand-in network with no load delay, a dialog
// controller with the shipped notices, and the network online.
class AdsTest : public fz::test::EngineTest {
protected:
    AdsTest() : savedSettings_(fz::AdNetworkSettings::current()) {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::Preferences::resetGlobal();
        PrefManager::setSoundEnable(false);
        fz::Device::setNetworkReachable(true);
        settings().loadDelaySeconds = 0.0f;
        settings().videoSeconds = 0.5f;
        settings().interstitialSeconds = 0.25f;

        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        dialogs->baseDialogs[static_cast<size_t>(DialogType::noInternet)].path =
            "Prefabs/Dialogs/DialogNoInternet";
        dialogs->baseDialogs[static_cast<size_t>(DialogType::videoLoading)].path =
            "Prefabs/Dialogs/DialogVideoLoading";
    }
    ~AdsTest() override {
        scene().destroyAll();
        fz::AdNetworkSettings::current() = savedSettings_;
        fz::Device::setNetworkReachable(true);
        fz::Preferences::resetGlobal();
    }

    static fz::AdNetworkSettings& settings() { return fz::AdNetworkSettings::current(); }

    // The wrapper started for a player who has given consent, its first loads reported.
    AdAssistant& startAds() {
        PrefManager::setPrivacyPolicyAccepted();
        fz::GameObject* object = fz::instantiate("Prefabs/Ads/AdAssistant", {0.0f, 0.0f});
        EXPECT_NE(object, nullptr);
        frames(1);
        settle();
        return *AdAssistant::Instance;
    }
    fz::SimulatedAdNetwork& network() {
        return dynamic_cast<fz::SimulatedAdNetwork&>(*AdAssistant::Instance->network());
    }
    // Lets the network finish what it was asked and the main thread take its reports (and
    // whatever they ask of the network in turn).
    void settle() {
        for (int i = 0; i < 4; ++i) {
            network().waitIdle();
            frames(1);
        }
    }
    // Frames until the simulated viewer is done with a full-screen ad, then settles.
    void watch() {
        frames(static_cast<int>(60 *
                                std::max(settings().videoSeconds, settings().interstitialSeconds)) +
               2);
        settle();
    }
    bool noticeShowing(DialogType type) {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs && dialogs->IsDialogShowing(type);
    }

private:
    fz::AdNetworkSettings savedSettings_;
};

// Counts the publishes of one event and the threads they came on.
class EventProbe {
public:
    explicit EventProbe(MessageManager::Event event) : event_(event) {
        MessageManager::instance().Subscribe(event_, this, &EventProbe::onEvent);
    }
    ~EventProbe() { MessageManager::instance().Unsubscribe(event_, this, &EventProbe::onEvent); }
    EventProbe(const EventProbe&) = delete;
    EventProbe& operator=(const EventProbe&) = delete;

    int count() const { return static_cast<int>(threads.size()); }
    std::vector<std::thread::id> threads;

private:
    void onEvent() { threads.push_back(std::this_thread::get_id()); }
    MessageManager::Event event_;
};

}  // namespace fizzle::test
