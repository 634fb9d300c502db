#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/ui/home/Coins.h"
#include "tests/game/ui/home/HomeFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

// The home screen's coin counter: its "+N" beside the number when coins come in.
class CoinGainTest : public test::MenuSceneTest {
protected:
    Coins& homeCounter() {
        start("Home");
        Coins* counter = find("HomeUI/SafeArea/shop")->getComponent<Coins>();
        EXPECT_NE(counter, nullptr);
        audio->clearEvents();
        return *counter;
    }
    static bool popupShown(Coins& counter) {
        return counter.gain && counter.gain->activeInHierarchy() &&
               fz::CanvasGroup::alphaOf(*counter.gain) > 0.0f;
    }
    static std::string popupText(Coins& counter) { return counter.gainTxt->text(); }
    int bursts() {
        auto roots = scene().roots();
        return static_cast<int>(std::count_if(roots.begin(), roots.end(), [](fz::GameObject* o) {
            return o->name() == "CoinBurst";
        }));
    }
};

TEST_F(CoinGainTest, AGainShowsItsAmountBesideTheCounterWhileItCountsUpThenTheAmountGoes) {
    PrefManager::setCoin(100);
    Coins& counter = homeCounter();
    EXPECT_FALSE(popupShown(counter)) << "idle";
    Coins::updateCoin(700, "Lottery");
    frames(6);
    EXPECT_TRUE(popupShown(counter));
    EXPECT_EQ(popupText(counter), "+700");
    int midway = std::stoi(counter.coinTxt->text());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 800) << "the number counts up from the old balance";
    frames(30);
    EXPECT_EQ(counter.coinTxt->text(), "800");
    EXPECT_TRUE(popupShown(counter)) << "the amount stays a moment after the count";
    frames(60);
    EXPECT_FALSE(popupShown(counter)) << "gone after a second";
}

TEST_F(CoinGainTest, ASecondGainShowsItsOwnAmount) {
    Coins& counter = homeCounter();
    Coins::updateCoin(1000, "CoinTripple");
    frames(30);
    Coins::updateCoin(200, "timeGold");
    frames(2);
    EXPECT_EQ(popupText(counter), "+200");
    frames(40);
    EXPECT_TRUE(popupShown(counter)) << "started over by the second gain";
    EXPECT_EQ(counter.coinTxt->text(), "1200");
}

TEST_F(CoinGainTest, TheAmountIsWhatTheGainAddedNotWhatChangedBehindTheCounter) {
    Coins& counter = homeCounter();
    PrefManager::setCoin(70);  // written without the event
    Coins::updateCoin(5, "test");
    frames(2);
    EXPECT_TRUE(popupShown(counter));
    EXPECT_EQ(popupText(counter), "+5");
    frames(30);
    EXPECT_EQ(counter.coinTxt->text(), "75");
}

TEST_F(CoinGainTest, ASpendOrNoChangeShowsNoAmount) {
    PrefManager::setCoin(500);
    Coins& counter = homeCounter();
    Coins::updateCoin(-120, "unlockMan");
    frames(2);
    EXPECT_FALSE(popupShown(counter));
    Coins::updateCoin(0, "test");
    frames(2);
    EXPECT_FALSE(popupShown(counter));
}

TEST_F(CoinGainTest, AHiddenCounterTakesTheBalanceWithoutSoundOrBurst) {
    Coins& counter = homeCounter();
    counter.gameObject().setActive(false);
    Coins::updateCoin(400, "shopVideo");
    EXPECT_EQ(audio->count(Kind::Effect, "coins"), 0);
    EXPECT_EQ(bursts(), 0);
    counter.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(counter.coinTxt->text(), "400");
    EXPECT_FALSE(popupShown(counter));
}

}  // namespace
}  // namespace fizzle
