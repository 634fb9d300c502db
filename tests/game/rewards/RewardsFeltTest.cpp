#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/DialogLottery.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace fizzle {
namespace {

// The reward dialogs show where their coins go: a counter of their own that counts up from
// the old balance, with the amount gained beside it, and the lucky spin's prize over the wheel.
class RewardsFeltTest : public test::RewardsTest {
protected:
    RewardsFeltTest() { use(controller(), DialogType::shop, "Prefabs/Dialogs/DialogShop"); }

    static Coins* counterOf(Dialog& dialog) {
        fz::GameObject* object = child(dialog, "Panel/Coins");
        return object && object->activeInHierarchy() ? object->getComponent<Coins>() : nullptr;
    }
    static std::string gainOf(Coins& counter) {
        return counter.gain->activeInHierarchy() ? counter.gainTxt->text() : "<none>";
    }
    DialogLottery* spinFirstTime() {
        auto* lottery = open<DialogLottery>(DialogType::lottery);
        press(*lottery, "Panel/Spin");
        seconds(DialogLottery::kSpinSeconds + 0.1f);
        return lottery;
    }
};

TEST_F(RewardsFeltTest, TheDailyRewardCountsItsClaimUpOnItsOwnCounter) {
    PrefManager::setCoin(40);
    auto* daily = open<DialogDailyReward>(DialogType::dailyReward);
    Coins* counter = counterOf(*daily);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->coinTxt->text(), "40");
    press(*daily, "Panel/Claim/Video");  // the stand-in video: watched to the end
    seconds(0.1f);
    EXPECT_EQ(gainOf(*counter), "+3000");
    int midway = std::stoi(counter->coinTxt->text());
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 3040);
    seconds(0.3f);
    EXPECT_EQ(counter->coinTxt->text(), "3040");
}

TEST_F(RewardsFeltTest, TheFirstSpinShowsItsPrizeAndCountsItUp) {
    DialogLottery* lottery = spinFirstTime();
    Coins* counter = counterOf(*lottery);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(PrefManager::getCoin(), 700);
    EXPECT_EQ(gainOf(*counter), "+700");
    ASSERT_TRUE(shown(lottery->prize)) << "the win is announced";
    EXPECT_TRUE(shown(lottery->prizeCoin));
    EXPECT_FALSE(shown(lottery->prizeHint));
    EXPECT_EQ(lottery->prizeTxt->text(), "+700");
    seconds(0.5f);
    EXPECT_EQ(counter->coinTxt->text(), "700");
    EXPECT_FLOAT_EQ(lottery->prize->transform().localScale().x, 1.0f) << "popped in";
}

struct PrizeCase {
    int slot;
    bool announced;  // paid at once, so the wheel shows it
    bool hint;
};

class LotteryPrize : public RewardsFeltTest, public testing::WithParamInterface<PrizeCase> {};

TEST_P(LotteryPrize, APrizePaidAtOnceIsAnnouncedOverTheWheel) {
    PrefManager::setLotteryCount(DialogLottery::MAX_SPIN_COUNT);  // past the fixed first spins
    auto* lottery = open<DialogLottery>(DialogType::lottery);
    lottery->onSpinComplete(GetParam().slot);
    frames(1);
    EXPECT_EQ(shown(lottery->prize), GetParam().announced);
    if (GetParam().announced) {
        EXPECT_EQ(shown(lottery->prizeHint), GetParam().hint);
        EXPECT_EQ(shown(lottery->prizeCoin), !GetParam().hint);
        EXPECT_EQ(lottery->prizeTxt->text(), "+" + lottery->values[GetParam().slot]);
    }
}

// 200 coins and 3 hints are paid at once; 1000 coins go through the triple offer, which is
// its own moment.
INSTANTIATE_TEST_SUITE_P(Slots, LotteryPrize,
                         testing::Values(PrizeCase{0, true, false}, PrizeCase{5, true, true},
                                         PrizeCase{6, false, false}));

TEST_F(RewardsFeltTest, TheTripleOfferPaysIntoTheCounterOfTheDialogBelowIt) {
    PrefManager::setLotteryCount(1);  // the second spin: 1000 coins, offered as a triple
    auto* lottery = open<DialogLottery>(DialogType::lottery);
    press(*lottery, "Panel/Spin");
    seconds(DialogLottery::kSpinSeconds + 0.1f);
    auto* offer = top<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    press(*offer, "Panel/Claim");
    seconds(0.1f);
    Coins* counter = counterOf(*lottery);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(gainOf(*counter), "+1000");
    seconds(0.4f);
    EXPECT_EQ(counter->coinTxt->text(), "1000");
}

}  // namespace
}  // namespace fizzle
