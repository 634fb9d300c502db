#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ads/AdNetworkSettings.h"
#include "game/ads/AdAssistant.h"
#include "game/ads/ButtonVideo.h"
#include "tests/game/ads/AdsTestScene.h"

namespace fizzle {
namespace {

using Event = MessageManager::Event;

// The wrapper in lockstep with the frames over a network with the given faults.
class VideoPendingTest : public test::AdsTest {
protected:
    VideoPendingTest() { settings().lockstep = true; }

    ButtonVideo& videoButton() {
        auto* button = scene().createObject("Video")->addComponent<ButtonVideo>();
        button->VideoFrom = Event::ADS_ADD_COINS;
        return *button;
    }
    static int videoFrames() { return static_cast<int>(settings().videoSeconds * 60.0f); }
};

class RewardedVideoPendingTest : public VideoPendingTest,
                                 public testing::WithParamInterface<const char*> {};

// From the moment the video goes on screen until its result is in (reward earned, or closed
// without it), and only then: a slow network's late report keeps it pending after the video
// has gone.
TEST_P(RewardedVideoPendingTest, PendingFromTheShowUntilTheResultIsIn) {
    ASSERT_EQ(fz::applyAdFaults(settings(), GetParam()), "");
    AdAssistant& ads = startAds();
    frames(fz::kSlowReportFrames + 4);  // the first loads, however late reported
    test::EventProbe paid(Event::ADS_ADD_COINS);
    EXPECT_FALSE(ads.isRewardedVideoPending());

    videoButton().click();
    bool shown = paid.count() == 0 && ads.isRewardedVideoPending();
    frames(videoFrames() + 4);  // the video is over
    bool slow = settings().reportDelayFrames > 0;
    if (shown) {
        EXPECT_EQ(ads.isRewardedVideoPending(), slow && paid.count() == 0)
            << "over, its report " << (slow ? "not yet in" : "in");
    }
    frames(fz::kSlowReportFrames + 4);
    EXPECT_FALSE(ads.isRewardedVideoPending()) << "the result is in";
    EXPECT_LE(paid.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, RewardedVideoPendingTest,
                         testing::Values("none", "slow", "slow,duplicate", "no-reward",
                                         "no-reward,slow", "fail-on-show", "never-loads"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-' || c == ',') c = '_';
                             }
                             return name;
                         });

TEST_F(VideoPendingTest, ASlowVideoIsPendingBetweenItsCloseAndItsReward) {
    ASSERT_EQ(fz::applyAdFaults(settings(), "slow"), "");
    AdAssistant& ads = startAds();
    frames(fz::kSlowReportFrames + 4);
    test::EventProbe paid(Event::ADS_ADD_COINS);

    videoButton().click();
    EXPECT_TRUE(ads.isRewardedVideoPending()) << "on screen";
    frames(videoFrames() + 4);
    EXPECT_EQ(paid.count(), 0);
    EXPECT_TRUE(ads.isRewardedVideoPending()) << "gone, the reward not yet reported";
    frames(fz::kSlowReportFrames + 4);
    EXPECT_EQ(paid.count(), 1);
    EXPECT_FALSE(ads.isRewardedVideoPending());
}

}  // namespace
}  // namespace fizzle
