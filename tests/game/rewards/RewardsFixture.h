#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/ButtonVideo.h"
#include "game/characters/ManConfig.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/Random.h"
#include "game/core/RemoteConfig.h"
#include "game/core/TimeUtil.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/home/Coins.h"
#include "tests/game/ui/DialogProbe.h"
#include "tests/game/ui/DialogTestScene.h"

namespace fizzle::test {

// Stands in for the ad module's video button: a click is a video watched to the end, so it
// publishes its event at once. Derived from the real one, so that fields typed ButtonVideo
// take it.
class WatchedVideo : public ButtonVideo {
public:
    void OnClick() override { MessageManager::instance().Publish(VideoFrom); }
};

inline void registerWatchedVideo() {
    fz::ComponentRegistry::global()
        .add<WatchedVideo>("ButtonVideo")
        .custom("VideoFrom", [](WatchedVideo& b, const nlohmann::json& j, fz::LoadContext&) {
            for (int32_t e = 0; e < MessageManager::EventLength; ++e) {
                auto event = static_cast<MessageManager::Event>(e);
                if (MessageManager::eventName(event) == j.get<std::string>()) b.VideoFrom = event;
            }
        });
}

// The shipped reward dialogs in English over a scene with a dialog controller and the coin
// counter, on a test clock that only moves when the test says so. The character-unlock
// dialog, built elsewhere, is a notice's template, so that a test sees it open.
class RewardsTest : public DialogTest, public DialogProbe {
protected:
    using Clock = std::chrono::system_clock;
    // A fixed, ordinary moment: 2026-03-02 10:00:00 UTC.
    static constexpr std::int64_t kStart = 1772445600;

    RewardsTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        registerWatchedVideo();
        LocalizationManager::resetForTests();
        RemoteConfig::resetForTests(RemoteConfig{});
        ManStyleManager::resetForTests();
        now_ = Clock::time_point{std::chrono::seconds{kStart}};
        TimeUtil::setClockForTests([this] { return now_; });
        Random::setSeed(20261225);

        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::dailyReward, "Prefabs/Dialogs/DialogDailyReward");
        use(*dialogs, DialogType::lottery, "Prefabs/Dialogs/DialogLottery");
        use(*dialogs, DialogType::lotteryTripple, "Prefabs/Dialogs/DialogLotteryTripple");
        use(*dialogs, DialogType::manUnlock, "Prefabs/Dialogs/DialogNoInternet");

        hud_ = scene().createObject("HUD");
        hud_->addComponent<fz::Canvas>()->setSortingOrder(5);
        fz::GameObject* counter = fz::SceneLoader::instantiate(
            scene(), "Prefabs/UI/CoinCounter", {0.0f, 0.0f}, 0.0f, &hud_->transform());
        coins_ = counter ? counter->getComponent<Coins>() : nullptr;
        frames(1);
    }
    ~RewardsTest() override {
        scene().destroyAll();
        TimeUtil::resetClock();
        ManStyleManager::resetForTests();
        LocalizationManager::resetForTests();
        RemoteConfig::resetForTests();
    }

    static void use(DialogController& c, DialogType type, std::string path) {
        c.baseDialogs[static_cast<size_t>(type)].path = std::move(path);
    }

    // Moves the device clock; real time in the engine is not touched.
    void advanceClock(double seconds) {
        now_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    void setClock(std::int64_t secondsSinceEpoch) {
        now_ = Clock::time_point{std::chrono::seconds{secondsSinceEpoch}};
    }

    // Real time runs on while the dialogs hold the game still.
    void seconds(float s) {
        int count = static_cast<int>(s / kFrame + 0.5f);
        engine().run(count, kFrame);
    }

    template <class T>
    T* open(DialogType type, std::string_view from = {}) {
        Dialog* dialog = controller().GetDialog(type, from);
        controller().ShowDialog(dialog, DialogShow::OVER_CURRENT);
        frames(1);
        return dynamic_cast<T*>(dialog);
    }
    template <class T>
    T* top() {
        return dynamic_cast<T*>(controller().current.get());
    }
    DialogType currentKind() {
        Dialog* dialog = controller().current.get();
        return dialog ? dialog->dialogType : DialogType::adBreaker;
    }
    // What the coin counter shows once its count has run.
    std::string counterText() {
        seconds(0.5f);
        if (!coins_ || !coins_->coinTxt) return "<no counter>";
        return coins_->coinTxt->text();
    }
    static bool shown(const fz::Ref<fz::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Coins* coins_ = nullptr;

private:
    Clock::time_point now_;
    fz::GameObject* hud_ = nullptr;
};

}  // namespace fizzle::test
