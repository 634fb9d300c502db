#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadContext.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/input/Input.h"
#include "game/ads/AdAssistant.h"
#include "game/ads/ButtonVideo.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/RemoteConfig.h"
#include "game/localization/LocalizationManager.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "tests/game/ads/AdsTestScene.h"
#include "tests/game/ui/DialogProbe.h"

namespace fizzle {
namespace {

// The shipped reward dialogs beside a video offer, over the shipped ad wrapper on a slow
// network (every report 30 frames late) in lockstep with the frames, the dialogs asking the
// wrapper as the game wires them.
class VideoResultWaitTest : public test::AdsTest, public test::DialogProbe {
protected:
    static constexpr float kLoadSeconds = 0.1f;

    VideoResultWaitTest() {
        useRealVideoButton();
        LocalizationManager::resetForTests();
        RemoteConfig::resetForTests(RemoteConfig{});
        ManStyleManager::resetForTests();
        settings().lockstep = true;
        settings().loadDelaySeconds = kLoadSeconds;
        Dialog::isRewardedVideoPending = [] {
            AdAssistant* ads = AdAssistant::Instance.get();
            return ads && ads->isRewardedVideoPending();
        };
        auto& templates = DialogController::instance->baseDialogs;
        templates[static_cast<size_t>(DialogType::dailyReward)].path =
            "Prefabs/Dialogs/DialogDailyReward";
        templates[static_cast<size_t>(DialogType::lotteryTripple)].path =
            "Prefabs/Dialogs/DialogLotteryTripple";
    }
    ~VideoResultWaitTest() override {
        scene().destroyAll();
        Dialog::isRewardedVideoPending = nullptr;
        ManStyleManager::resetForTests();
        RemoteConfig::resetForTests();
        LocalizationManager::resetForTests();
    }

    // The other reward tests of this program stand a watched video in for the button.
    static void useRealVideoButton() {
        fz::ComponentRegistry::global()
            .add<ButtonVideo>("ButtonVideo")
            .custom("VideoFrom", [](ButtonVideo& b, const nlohmann::json& j, fz::LoadContext&) {
                for (int32_t e = 0; e < MessageManager::EventLength; ++e) {
                    auto event = static_cast<MessageManager::Event>(e);
                    if (MessageManager::eventName(event) == j.get<std::string>())
                        b.VideoFrom = event;
                }
            });
    }
    void useFaults(const std::string& modes) {
        ASSERT_EQ(fz::applyAdFaults(settings(), modes), "") << modes;
    }
    // Started, its first loads in however late they are reported.
    void start() {
        startAds();
        late(kLoadSeconds);
    }
    // Frames covering s seconds and the longest a slow network holds a report back.
    void late(float s) { frames(static_cast<int>(s * 60.0f) + fz::kSlowReportFrames + 4); }
    // The video is watched to its end and has gone; its report is not in yet.
    void watchedNotYetReported() { frames(static_cast<int>(settings().videoSeconds * 60.0f) + 4); }

    Dialog& open(DialogType type) {
        Dialog* dialog = nullptr;
        if (type == DialogType::lotteryTripple) {
            dialog = DialogLotteryTripple::open(1000);
        } else {
            dialog = DialogController::instance->GetDialog(type);
            DialogController::instance->ShowDialog(dialog, DialogShow::OVER_CURRENT);
        }
        EXPECT_NE(dialog, nullptr);
        frames(30);  // shown and settled
        return *dialog;
    }
    // A plain choice: a button by its path, or the back key for an empty path.
    void choose(Dialog& dialog, const std::string& plain) {
        if (plain.empty()) {
            fz::Input::injectBackKey();
            frames(2);
        } else {
            press(dialog, plain);
            frames(1);
        }
    }
};

struct WaitCase {
    const char* name;
    DialogType type;
    const char* video;
    const char* plain;  // empty: the back key
};

class PlainChoiceWaits : public VideoResultWaitTest,
                         public testing::WithParamInterface<WaitCase> {};

// A plain choice taken between the video's end and its late reward neither pays the plain
// amount nor closes the dialog: the reward comes and pays three times.
TEST_P(PlainChoiceWaits, ForTheLateRewardOfTheVideo) {
    const WaitCase& c = GetParam();
    useFaults("slow");
    start();
    Dialog& dialog = open(c.type);

    press(dialog, c.video);
    watchedNotYetReported();
    ASSERT_TRUE(AdAssistant::Instance->isRewardedVideoPending());
    choose(dialog, c.plain);
    EXPECT_EQ(PrefManager::getCoin(), 0) << "nothing paid before the video's result";
    EXPECT_FALSE(dialog.isClosed()) << "still open for the reward";

    late(0.0f);
    EXPECT_EQ(PrefManager::getCoin(), 3000);
    late(1.0f);
    EXPECT_EQ(PrefManager::getCoin(), 3000) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PlainChoiceWaits,
    testing::Values(
        WaitCase{"DailyClaim", DialogType::dailyReward, "Panel/Claim/Video", "Panel/Claim/Claim"},
        WaitCase{"DailyClose", DialogType::dailyReward, "Panel/Claim/Video", "Panel/Close"},
        WaitCase{"DailyBackKey", DialogType::dailyReward, "Panel/Claim/Video", ""},
        WaitCase{"TripleClaim", DialogType::lotteryTripple, "Panel/Video", "Panel/Claim"},
        WaitCase{"TripleBackKey", DialogType::lotteryTripple, "Panel/Video", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the result is in, rewarded or not, the plain choice acts again: a video closed early
// leaves the plain claim, which pays the plain amount.
TEST_F(VideoResultWaitTest, AfterAVideoWithoutRewardThePlainClaimPays) {
    useFaults("no-reward,slow");
    start();
    Dialog& daily = open(DialogType::dailyReward);

    press(daily, "Panel/Claim/Video");
    watchedNotYetReported();
    choose(daily, "Panel/Claim/Claim");
    EXPECT_EQ(PrefManager::getCoin(), 0);

    late(0.0f);
    ASSERT_FALSE(AdAssistant::Instance->isRewardedVideoPending());
    EXPECT_EQ(PrefManager::getCoin(), 0) << "no reward, and the earlier tap did nothing";
    choose(daily, "Panel/Claim/Claim");
    EXPECT_EQ(PrefManager::getCoin(), 1000);
}

}  // namespace
}  // namespace fizzle
