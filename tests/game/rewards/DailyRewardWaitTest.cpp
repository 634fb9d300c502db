#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/DialogDailyReward.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace fizzle {
namespace {

constexpr double kHourSeconds = 3600.0;

// The daily reward opened before its claim is due, as the home screen's gift button opens it.
class DailyRewardWaitTest : public test::RewardsTest {
protected:
    DialogDailyReward* openDaily() { return open<DialogDailyReward>(DialogType::dailyReward); }
    // Day 1 claimed now; the dialog gone.
    void claimDayOne() {
        DialogDailyReward* first = openDaily();
        press(*first, "Panel/Claim/Claim");
        seconds(1.0f);
        ASSERT_EQ(PrefManager::getCoin(), 1000);
    }
    static DailyRewardItem::Look lookOf(DialogDailyReward& dialog, int day) {
        for (fz::Transform* child : dialog.group->transform().children()) {
            auto* cell = child->gameObject().getComponent<DailyRewardItem>();
            if (!cell || cell->index != day) continue;
            const auto& sprite = cell->bg->sprite();
            if (sprite == cell->hasClaimed) return DailyRewardItem::Look::claimed;
            if (sprite == cell->canClaim) return DailyRewardItem::Look::claimable;
            return DailyRewardItem::Look::later;
        }
        ADD_FAILURE() << "no cell for day index " << day;
        return DailyRewardItem::Look::later;
    }
    static std::string timeLeft(DialogDailyReward& dialog) {
        return dialog.nextClaimTxt ? dialog.nextClaimTxt->text() : "<no text>";
    }
    // Shows the time left and no button: no claim, no video to watch for nothing.
    static void expectWaiting(DialogDailyReward& dialog) {
        EXPECT_TRUE(dialog.isWaiting());
        EXPECT_FALSE(shown(dialog.btn1)) << "claim and claim by video";
        EXPECT_FALSE(shown(dialog.btn2));
        EXPECT_TRUE(shown(dialog.nextClaim));
    }
};

TEST_F(DailyRewardWaitTest, ADayAlreadyClaimedShowsItClaimedAndTheTimeLeftWithNoButton) {
    claimDayOne();
    advanceClock(1.0);
    DialogDailyReward* dialog = openDaily();
    ASSERT_NE(dialog, nullptr);
    expectWaiting(*dialog);
    EXPECT_EQ(timeLeft(*dialog), "Next reward in 23:59:59");
    EXPECT_EQ(lookOf(*dialog, 0), DailyRewardItem::Look::claimed);
    EXPECT_EQ(lookOf(*dialog, 1), DailyRewardItem::Look::later) << "not claimable yet";
    EXPECT_EQ(PrefManager::getCoin(), 1000);
}

TEST_F(DailyRewardWaitTest, TheTimeLeftCountsDownAndAtZeroTheDayIsClaimable) {
    claimDayOne();
    advanceClock(23 * kHourSeconds);
    DialogDailyReward* dialog = openDaily();
    EXPECT_EQ(timeLeft(*dialog), "Next reward in 01:00:00");
    advanceClock(59 * 60 + 57);
    seconds(0.1f);
    EXPECT_EQ(timeLeft(*dialog), "Next reward in 00:00:03");
    expectWaiting(*dialog);

    advanceClock(3.0);
    seconds(0.1f);
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_FALSE(shown(dialog->nextClaim));
    EXPECT_TRUE(shown(dialog->btn1));
    EXPECT_EQ(lookOf(*dialog, 1), DailyRewardItem::Look::claimable);
    press(*dialog, "Panel/Claim/Claim");
    EXPECT_EQ(PrefManager::getCoin(), 3000) << "day 2 paid";
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 2);
}

struct ClockCase {
    double hoursAfterClaim;  // the device clock against the stored claim; negative: set back
    const char* shown;
};
std::ostream& operator<<(std::ostream& out, const ClockCase& c) {
    return out << c.hoursAfterClaim << " h after the claim";
}

class DailyTimeLeft : public DailyRewardWaitTest, public testing::WithParamInterface<ClockCase> {};

// Never negative, never more than the day: a claim ahead of the clock (the clock was set back)
// reads the whole day.
TEST_P(DailyTimeLeft, IsTheHonestTimeLeftWithinADay) {
    claimDayOne();
    advanceClock(GetParam().hoursAfterClaim * kHourSeconds);
    DialogDailyReward* dialog = openDaily();
    expectWaiting(*dialog);
    EXPECT_EQ(timeLeft(*dialog), std::string("Next reward in ") + GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DailyTimeLeft,
                         testing::Values(ClockCase{0.0, "24:00:00"}, ClockCase{0.5, "23:30:00"},
                                         ClockCase{23.75, "00:15:00"}, ClockCase{-5.0, "24:00:00"},
                                         ClockCase{-24.0 * 365, "24:00:00"}));

TEST_F(DailyRewardWaitTest, AfterDaySixteenTheWholeCycleShowsClaimedUntilDayOneIsDue) {
    PrefManager::setDailyRewardClaimCount(15);
    DialogDailyReward* last = openDaily();
    press(*last, "Panel/Claim/Claim");
    seconds(1.0f);
    DialogDailyReward* dialog = openDaily();
    expectWaiting(*dialog);
    for (int day = 0; day < DialogDailyReward::kDays; ++day) {
        EXPECT_EQ(lookOf(*dialog, day), DailyRewardItem::Look::claimed) << day;
    }

    advanceClock(24 * kHourSeconds);
    seconds(0.1f);
    EXPECT_EQ(lookOf(*dialog, 0), DailyRewardItem::Look::claimable);
    for (int day = 1; day < DialogDailyReward::kDays; ++day) {
        EXPECT_EQ(lookOf(*dialog, day), DailyRewardItem::Look::later) << day;
    }
    // The new cycle's cells are no longer faded.
    for (fz::Transform* child : dialog->group->transform().children()) {
        auto* cell = child->gameObject().getComponent<DailyRewardItem>();
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->day->color().a, 1.0f) << cell->index;
    }
}

TEST_F(DailyRewardWaitTest, ADueDayOffersItsButtonsAsBefore) {
    DialogDailyReward* dialog = openDaily();
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_FALSE(shown(dialog->nextClaim));
    EXPECT_TRUE(shown(dialog->btn1));
    EXPECT_EQ(lookOf(*dialog, 0), DailyRewardItem::Look::claimable);
}

}  // namespace
}  // namespace fizzle
