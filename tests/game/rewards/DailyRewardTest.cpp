#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/DialogLottery.h"
#include "game/ui/characters/DialogManUnlock.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace fizzle {
namespace {

constexpr double kHour = 3600.0;

class DailyRewardTest : public test::RewardsTest {
protected:
    DialogDailyReward* openDaily() { return open<DialogDailyReward>(DialogType::dailyReward); }

    // Children come back in hierarchy order, which the tests read as day order: index 0 is day 1
    // and index 15 is day 16. The pointers belong to this dialog's objects, so a newly opened
    // dialog needs a new call.
    static std::vector<DailyRewardItem*> cells(DialogDailyReward& dialog) {
        std::vector<DailyRewardItem*> found;
        for (fz::Transform* child : dialog.group->transform().children()) {
            if (auto* item = child->gameObject().getComponent<DailyRewardItem>()) {
                found.push_back(item);
            }
        }
        return found;
    }
    enum class Look { claimed, claimable, future, other };
    // Judges a cell by the background the player sees, not by the dialog's data. The sprites are
    // compared with the cell's own three, and one that matches none gives other, which fails the
    // checks for an expected state.
    static Look look(const DailyRewardItem& cell) {
        const auto& shown = cell.bg->sprite();
        if (shown == cell.hasClaimed) return Look::claimed;
        if (shown == cell.canClaim) return Look::claimable;
        if (shown == cell.futureClaim) return Look::future;
        return Look::other;
    }
    // The video press pays within the press itself, because the fixture's button publishes its
    // event at once. Days without a video offer are pressed at Panel/ClaimOnly/Claim instead.
    void claim(DialogDailyReward& dialog, bool byVideo) {
        press(dialog, byVideo ? "Panel/Claim/Video" : "Panel/Claim/Claim");
    }
};

TEST_F(DailyRewardTest, FirstStartOffersDayOneAndEveryOtherDayLater) {
    ASSERT_TRUE(DialogDailyReward::isShouldShow());
    DialogDailyReward* dialog = openDaily();
    ASSERT_NE(dialog, nullptr);
    std::vector<DailyRewardItem*> days = cells(*dialog);
    // A fatal check, because the lines below index the vector.
    ASSERT_EQ(days.size(), 16u);
    EXPECT_EQ(look(*days[0]), Look::claimable);
    for (size_t i = 1; i < days.size(); ++i) EXPECT_EQ(look(*days[i]), Look::future) << i;
    EXPECT_EQ(days[4]->day->text(), "DAY 5");
    EXPECT_EQ(days[0]->valueObj->getComponent<fz::Text>()->text(), "1000");
    EXPECT_TRUE(shown(dialog->btn1));
    EXPECT_FALSE(shown(dialog->btn2));
}

// The coins and hints are totals after the claim. The test adds none beforehand, so they equal the
// payout.
struct DayClaim {
    int day;  // 1..16
    bool byVideo;
    int coins;
    int hints;
};
// GoogleTest prints the parameter with this when a case fails, for example "day 3 by video".
std::ostream& operator<<(std::ostream& out, const DayClaim& c) {
    return out << "day " << c.day << (c.byVideo ? " by video" : "");
}

class DailyClaim : public DailyRewardTest, public ::testing::WithParamInterface<DayClaim> {};

TEST_P(DailyClaim, PaysTheDaysAmountTripledByTheVideoAndAdvancesTheCycle) {
    const DayClaim& c = GetParam();
    // The count holds the days already claimed in this cycle, so day 13 needs 12.
    PrefManager::setDailyRewardClaimCount(c.day - 1);
    DialogDailyReward* dialog = openDaily();
    claim(*dialog, c.byVideo);
    EXPECT_EQ(PrefManager::getCoin(), c.coins);
    EXPECT_EQ(PrefManager::getHintCount(), c.hints);
    // Day 3 leaves 3, while day 16 leaves 16 % 16 = 0 and so starts the cycle again.
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), c.day % 16);
    EXPECT_FALSE(DialogDailyReward::isShouldShow());
    // Hint days leave the coins at 0, and the counter is not checked for them.
    if (c.coins > 0) {
        EXPECT_EQ(counterText(), std::to_string(c.coins));
    }
}

INSTANTIATE_TEST_SUITE_P(Days, DailyClaim,
                         ::testing::Values(DayClaim{1, false, 1000, 0}, DayClaim{1, true, 3000, 0},
                                           DayClaim{3, true, 0, 6}, DayClaim{3, false, 0, 2},
                                           DayClaim{13, true, 0, 24}, DayClaim{16, false, 20000, 0},
                                           DayClaim{16, true, 60000, 0}));

TEST_F(DailyRewardTest, TheNextClaimIsDueTwentyFourHoursAfterTheLast) {
    claim(*openDaily(), false);
    advanceClock(23.9 * kHour);
    EXPECT_FALSE(DialogDailyReward::isShouldShow());
    // The two steps add up to 24 hours, so the claim is due on reaching the limit, not some time
    // after it.
    advanceClock(0.1 * kHour);
    EXPECT_TRUE(DialogDailyReward::isShouldShow());
}

TEST_F(DailyRewardTest, ADayLaterDayTwoIsOfferedWithDayOneShownClaimed) {
    claim(*openDaily(), false);
    // Lets the first dialog close, 0.8 seconds after its claim, before another is opened. This
    // does not move the device clock, hence the separate step below.
    seconds(1.0f);
    advanceClock(24 * kHour);
    DialogDailyReward* dialog = openDaily();
    std::vector<DailyRewardItem*> days = cells(*dialog);
    ASSERT_EQ(days.size(), 16u);
    EXPECT_EQ(look(*days[0]), Look::claimed);
    EXPECT_FLOAT_EQ(days[0]->day->color().a, DailyRewardItem::kClaimedAlpha);
    EXPECT_FLOAT_EQ(days[0]->imgs[0]->color().a, DailyRewardItem::kClaimedAlpha);
    EXPECT_EQ(look(*days[1]), Look::claimable);
    EXPECT_FLOAT_EQ(days[1]->day->color().a, 1.0f);
    claim(*dialog, false);
    // Day one's 1000 plus 2000 for day two.
    EXPECT_EQ(PrefManager::getCoin(), 3000);
}

TEST_F(DailyRewardTest, AfterDaySixteenTheCycleStartsAgainWithNothingShownClaimed) {
    PrefManager::setDailyRewardClaimCount(15);
    DialogDailyReward* last = openDaily();
    claim(*last, false);
    // Until it closes, the dialog shows the day just claimed as claimed.
    EXPECT_EQ(look(*cells(*last)[15]), Look::claimed);
    // The stored count has already wrapped to 0 here, yet the open dialog must go on showing the
    // finished cycle.
    EXPECT_EQ(look(*cells(*last)[0]), Look::claimed);
    seconds(1.0f);
    advanceClock(24 * kHour);
    std::vector<DailyRewardItem*> days = cells(*openDaily());
    ASSERT_EQ(days.size(), 16u);
    EXPECT_EQ(look(*days[0]), Look::claimable);
    for (size_t i = 1; i < days.size(); ++i) {
        EXPECT_EQ(look(*days[i]), Look::future) << i;
        EXPECT_FLOAT_EQ(days[i]->day->color().a, 1.0f) << i;
    }
}

// A clock set back, however far, is "not yet due": a stored claim ahead of the device clock is
// the player's own, not damage, and back at the real time the next claim is a day after it.
class DailyClockSetBack : public DailyRewardTest, public ::testing::WithParamInterface<double> {};

TEST_P(DailyClockSetBack, OffersNothingNewAndPaysNothingUntilARealDayHasPassed) {
    const double back = GetParam() * kHour;
    claim(*openDaily(), false);
    seconds(1.0f);
    advanceClock(-back);
    EXPECT_FALSE(DialogDailyReward::isShouldShow());
    // Even a dialog opened anyway pays nothing until the day is due.
    claim(*openDaily(), true);
    seconds(1.0f);
    advanceClock(back);
    EXPECT_FALSE(DialogDailyReward::isShouldShow()) << "back at the time of the claim";
    EXPECT_EQ(PrefManager::getCoin(), 1000);
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 1);
    advanceClock(24 * kHour);
    EXPECT_TRUE(DialogDailyReward::isShouldShow()) << "a real day after the claim";
}

INSTANTIATE_TEST_SUITE_P(Hours, DailyClockSetBack, ::testing::Values(24.0, 25.0, 24.0 * 365));

TEST_F(DailyRewardTest, OneClaimPerOpeningThenTheDialogClosesAfterEightTenths) {
    DialogDailyReward* dialog = openDaily();
    claim(*dialog, false);
    EXPECT_EQ(look(*cells(*dialog)[0]), Look::claimed);
    EXPECT_FALSE(dialog->claim1->interactable());
    EXPECT_FALSE(dialog->video->interactable());
    // Calling the handler and publishing the event go round the disabled buttons, so the dialog
    // itself must refuse a second claim.
    dialog->onClaim();
    MessageManager::instance().Publish(MessageManager::Event::ADS_DAILY_REWARD);
    EXPECT_EQ(PrefManager::getCoin(), 1000);
    seconds(0.7f);
    EXPECT_EQ(currentKind(), DialogType::dailyReward);
    // Brings the wait to 54 frames, or 0.9 seconds, past the closing time. With no dialog left,
    // currentKind() answers adBreaker, which also satisfies the check below.
    seconds(0.2f);
    EXPECT_NE(currentKind(), DialogType::dailyReward);
}

TEST_F(DailyRewardTest, ClosingWithoutClaimingChangesNothingAndAClosedDialogIgnoresVideos) {
    DialogDailyReward* dialog = openDaily();
    dialog->OnBackPressed();
    seconds(1.0f);
    // A closed dialog that still listened would pay day one's tripled 3000 here.
    MessageManager::instance().Publish(MessageManager::Event::ADS_DAILY_REWARD);
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 0);
    EXPECT_TRUE(DialogDailyReward::isShouldShow());
}

// A cycle with the design's other kinds: a character day (from the catalog's daily
// characters) and a lottery day.
class DailyOtherKindsTest : public DailyRewardTest {
protected:
    // Runs after the base constructor has reset the catalog and before a dialog is opened. The
    // base destructor resets it again.
    DailyOtherKindsTest() {
        ManStyleManager::setCatalogForTests(
            {ManConfig("0", ManConfig::TYPE_COIN, 0), ManConfig("5", ManConfig::TYPE_DAILY, 0)});
    }
    // Keeps getting and showing apart, unlike open(), so that the new kind is in place before the
    // dialog appears. It changes day one, the day on offer while the claim count is 0.
    DialogDailyReward* openWith(int32_t type) {
        Dialog* dialog = controller().GetDialog(DialogType::dailyReward);
        auto* daily = dynamic_cast<DialogDailyReward*>(dialog);
        daily->types[0] = type;
        controller().ShowDialog(dialog, DialogShow::OVER_CURRENT);
        frames(1);
        return daily;
    }
};

TEST_F(DailyOtherKindsTest, ACharacterDayUnlocksTheDailyCharacterWithoutAVideoOffer) {
    DialogDailyReward* dialog = openWith(DialogDailyReward::MAN);
    EXPECT_EQ(dialog->values[0], "5");
    EXPECT_FALSE(shown(dialog->btn1));
    ASSERT_TRUE(shown(dialog->btn2));
    press(*dialog, "Panel/ClaimOnly/Claim");
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    EXPECT_EQ(owned, (std::vector<std::string>{"0", "5"}));
    EXPECT_EQ(DialogManUnlock::unlockManID, "5");
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 1);
}

TEST_F(DailyOtherKindsTest, ACharacterDayInASceneWithoutTheUnlockDialogStillClosesTheClaim) {
    use(controller(), DialogType::manUnlock, "");
    DialogDailyReward* dialog = openWith(DialogDailyReward::MAN);
    fz::LogCapture log;
    press(*dialog, "Panel/ClaimOnly/Claim");
    EXPECT_TRUE(dialog->isClosed());
    // The character is granted even though no unlock dialog can announce it.
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "5"}));
}

TEST_F(DailyOtherKindsTest, ALotteryDayOpensAFreeSpinEvenWhenSpinsCostAVideo) {
    // With the free spin used, a wheel opened from elsewhere would ask for a video.
    PrefManager::setLotteryUsed();
    DialogDailyReward* dialog = openWith(DialogDailyReward::LOTTERY);
    press(*dialog, "Panel/ClaimOnly/Claim");
    frames(1);
    auto* lottery = top<DialogLottery>();
    ASSERT_NE(lottery, nullptr);
    // SpinCost passes this same string, so the spelling has to stay the same in both places.
    EXPECT_EQ(lottery->from, "dialyReward");
    EXPECT_TRUE(shown(lottery->btnSpin));
    EXPECT_FALSE(shown(lottery->btnSpin1));
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(PrefManager::getCoin(), 0);
}

}  // namespace
}  // namespace fizzle
