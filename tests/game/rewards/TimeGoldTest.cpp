#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/core/RemoteConfig.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/rewards/TimeGold.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace fizzle {
namespace {

// The shipped widget on a canvas, as the level-complete dialog holds it.
class TimeGoldTest : public test::RewardsTest {
protected:
    // Loads the widget on the first call and returns the same one afterwards. The frame lets it
    // fill in its texts before a test reads them.
    TimeGold& widget() {
        if (!widget_) {
            fz::GameObject* canvas = scene().createObject("Result");
            canvas->addComponent<fz::Canvas>()->setSortingOrder(30);
            fz::GameObject* object = fz::SceneLoader::instantiate(
                scene(), "Prefabs/Rewards/TimeGold", {0.0f, 0.0f}, 0.0f, &canvas->transform());
            widget_ = object ? object->getComponent<TimeGold>() : nullptr;
            frames(1);
        }
        return *widget_;
    }
    // Starts from a default configuration, so the other settings keep their defaults. 1500 and 12
    // give piles of 125 coins.
    void useBudget(int total, int count) {
        RemoteConfig config;
        config.timeGold_total = total;
        config.timeGold_count = count;
        RemoteConfig::resetForTests(config);
    }
    // Claims now, then lets `after` seconds of device time pass.
    void claimedAgo(double after) {
        PrefManager::setTimeGoldBeginTime();
        advanceClock(after);
    }
    std::string valueText() { return widget().value->text(); }
    std::string timeText() { return widget().time->text(); }
    bool claimShown() { return widget().claim->gameObject().activeInHierarchy(); }
    void claim() {
        widget().onClaim();
        frames(1);
    }

private:
    TimeGold* widget_ = nullptr;
};

TEST_F(TimeGoldTest, AFreshInstallShowsAFullPileThatOpensTheTriple) {
    TimeGold& gold = widget();
    EXPECT_EQ(timeText(), "FULL");
    EXPECT_EQ(valueText(), "2.0k");
    EXPECT_EQ(gold.coinAdd, 2000);
    EXPECT_TRUE(gold.shine->activeSelf());
    EXPECT_NE(gold.fullParitcal.get(), nullptr);
    EXPECT_TRUE(claimShown());

    // The pile is emptied and its time restarted while the offer is still open; from then on the
    // 2000 coins are held in offer->coins.
    claim();
    auto* offer = top<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->coins, 2000);
    EXPECT_EQ(offer->videoFrom, MessageManager::Event::ADS_COINS_TRIPPLE_LOTTERY);
    EXPECT_EQ(gold.fullParitcal.get(), nullptr);
    EXPECT_EQ(valueText(), "0");
    EXPECT_EQ(timeText(), "02:00:00");
    EXPECT_FALSE(gold.shine->activeSelf());
    EXPECT_FALSE(claimShown());

    press(*offer, "Panel/Video");
    EXPECT_EQ(PrefManager::getCoin(), 6000);
    EXPECT_EQ(counterText(), "6000");
}

// At most one of paidAtOnce and tripleFor is not 0; both are 0 when less than one circle has
// passed.
struct Pile {
    double after;       // seconds since the claim
    std::string value;  // what the widget shows
    std::string left;
    int paidAtOnce;  // by a claim
    int tripleFor;
};
std::ostream& operator<<(std::ostream& out, const Pile& p) {
    return out << p.after << " s after a claim";
}

class Accrual : public TimeGoldTest, public ::testing::WithParamInterface<Pile> {};

TEST_P(Accrual, ShowsThePileAndPaysItSmallAtOnceLargeThroughTheTriple) {
    const Pile& p = GetParam();
    claimedAgo(p.after);
    EXPECT_EQ(valueText(), p.value);
    EXPECT_EQ(timeText(), p.left);
    claim();
    EXPECT_EQ(PrefManager::getCoin(), p.paidAtOnce);
    auto* offer = top<DialogLotteryTripple>();
    EXPECT_EQ(offer ? offer->coins : 0, p.tripleFor);
    if (p.paidAtOnce > 0) {
        EXPECT_EQ(counterText(), std::to_string(p.paidAtOnce));
    }
}

// Coins are whole circles * 2000 / 720, rounded up: 3599 s is 359 circles, 997.2, so 998; 7199 s
// is 719 circles, 1997.2, so 1998. The short text cuts instead, so 1998 reads 1.9k. 998 is paid at
// once, while 1000, half of 2000, goes to the offer. 9000 s is past the 7200 s of a full pile and
// stays at 2000.
INSTANTIATE_TEST_SUITE_P(Defaults, Accrual,
                         ::testing::Values(Pile{1, "0", "01:59:59", 0, 0},
                                           Pile{10, "3", "01:59:50", 3, 0},
                                           Pile{3599, "998", "01:00:01", 998, 0},
                                           Pile{3600, "1.0k", "01:00:00", 0, 1000},
                                           Pile{7199, "1.9k", "00:00:01", 0, 1998},
                                           Pile{9000, "2.0k", "FULL", 0, 2000}));

TEST_F(TimeGoldTest, AClaimBelowOneCircleDoesNothing) {
    claimedAgo(9.5);
    widget();
    double begin = PrefManager::getTimeGoldBeginTime();
    claim();
    // The begin time must not move, or a claim pressed too early would throw away the 9.5 s
    // already gathered.
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), begin);
    EXPECT_EQ(PrefManager::getCoin(), 0);
}

TEST_F(TimeGoldTest, ThePileFillsWithTheClockWhileItIsShown) {
    claimedAgo(0);
    TimeGold& gold = widget();
    EXPECT_EQ(valueText(), "0");
    advanceClock(25);
    frames(1);
    // 25 s is two whole circles, 5.56 coins, shown as 6; the 5 s left over fill half of the
    // progress image.
    EXPECT_EQ(valueText(), "6");
    EXPECT_NEAR(gold.progress->fillAmount(), 0.5f, 1e-3f);
    advanceClock(7200);
    frames(1);
    EXPECT_EQ(timeText(), "FULL");
    EXPECT_NE(gold.fullParitcal.get(), nullptr);
}

// However far the clock is set back, nothing has accrued: the pile is empty, the time to full is
// the whole pile's, never more, and a claim pays nothing.
TEST_F(TimeGoldTest, AClockSetBackShowsAnEmptyPileAndTheFullTimeNeverANegativeOne) {
    for (double hoursBack : {3.0, 25.0, 24.0 * 365}) {
        PrefManager::setTimeGoldBeginTime();
        advanceClock(-hoursBack * 3600.0);
        frames(1);
        EXPECT_EQ(valueText(), "0") << hoursBack;
        EXPECT_EQ(timeText(), "02:00:00") << hoursBack;
        claim();
        EXPECT_EQ(PrefManager::getCoin(), 0) << hoursBack;
        EXPECT_EQ(top<DialogLotteryTripple>(), nullptr) << hoursBack;
        advanceClock(hoursBack * 3600.0);
    }
}

// A pile is 125 coins, 0.174 a circle, so 10 s already rounds up to 1. At 3510 s, 351 circles give
// 60.9, so 61, which is paid at once; 3520 s after that claim give 61.1, so 62, which goes to the
// offer. Half a pile is thus 125 / 2 in whole numbers: 62, not 62.5.
TEST_F(TimeGoldTest, ASmallBudgetShowsTheClaimAlwaysAndOffersTheTripleFromHalfAPile) {
    useBudget(1500, 12);
    claimedAgo(0);
    TimeGold& gold = widget();
    EXPECT_TRUE(claimShown());
    EXPECT_EQ(valueText(), "0");
    advanceClock(9);
    frames(1);
    EXPECT_EQ(valueText(), "0");
    advanceClock(1);
    frames(1);
    EXPECT_EQ(valueText(), "1");
    advanceClock(3510 - 10);
    frames(1);
    EXPECT_EQ(gold.coinAdd, 61);
    claim();
    EXPECT_EQ(PrefManager::getCoin(), 61);
    advanceClock(3520);
    frames(1);
    EXPECT_EQ(gold.coinAdd, 62);
    claim();
    auto* offer = top<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->coins, 62);
    advanceClock(7200);
    frames(1);
    EXPECT_EQ(gold.coinAdd, 125);
}

struct BadCount {
    int count;
};
std::ostream& operator<<(std::ostream& out, const BadCount& b) {
    return out << "timeGold_count " << b.count;
}

class BadConfiguration : public TimeGoldTest, public ::testing::WithParamInterface<BadCount> {};

TEST_P(BadConfiguration, IsLoggedAndTheDefaultCountIsUsed) {
    useBudget(24000, GetParam().count);
    fz::LogCapture log;
    TimeGold& gold = widget();
    EXPECT_TRUE(log.contains("timeGold_count")) << GetParam().count;
    EXPECT_EQ(gold.maxTime, 7200);
    EXPECT_EQ(valueText(), "2.0k");
}

// A day split 8641 times leaves 9 whole seconds a pile, less than one circle of 10; 0 and -4
// cannot split it at all.
INSTANTIATE_TEST_SUITE_P(Counts, BadConfiguration,
                         ::testing::Values(BadCount{0}, BadCount{-4}, BadCount{8641}));

TEST_F(TimeGoldTest, TheLargestCountFillsInOneCircle) {
    useBudget(24000, 8640);
    fz::LogCapture log;
    TimeGold& gold = widget();
    EXPECT_FALSE(log.contains("timeGold_count"));
    EXPECT_EQ(gold.maxTime, 10);
}

TEST_F(TimeGoldTest, ANegativeBudgetNeverTakesCoins) {
    useBudget(-24000, 12);
    fz::LogCapture log;
    widget();
    EXPECT_TRUE(log.contains("timeGold_total"));
    // A pile of -2000 would take coins at each claim; the usual 2000 is shown instead.
    EXPECT_EQ(valueText(), "2.0k");
}

TEST_F(TimeGoldTest, WithoutTheOfferInTheSceneALargePileIsPaidPlain) {
    use(controller(), DialogType::lotteryTripple, "");
    widget();
    fz::LogCapture log;
    claim();
    EXPECT_EQ(PrefManager::getCoin(), 2000);
    EXPECT_EQ(valueText(), "0");
}

TEST_F(TimeGoldTest, TheFullEffectGoesWithTheWidget) {
    TimeGold& gold = widget();
    // A reference of its own: it turns null when the effect object is destroyed, whatever the
    // widget does with its field.
    fz::Ref<fz::GameObject> effect = gold.fullParitcal;
    ASSERT_NE(effect.get(), nullptr);
    gold.gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(effect.get(), nullptr);
}

TEST(TimeGoldText, CoinsAndTimeReadAsThePileShowsThem) {
    EXPECT_EQ(TimeGold::coinText(999), "999");
    EXPECT_EQ(TimeGold::coinText(1234), "1.2k");
    EXPECT_EQ(TimeGold::coinText(12000), "12.0k");
    EXPECT_EQ(TimeGold::timeLeftText(7200), "02:00:00");
    EXPECT_EQ(TimeGold::timeLeftText(36000), "10:00:00");
    EXPECT_EQ(TimeGold::timeLeftText(59), "00:00:59");
}

}  // namespace
}  // namespace fizzle
