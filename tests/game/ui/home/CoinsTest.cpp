/*
 * Checks how a change of coins reaches the screen. Coins::updateCoin stores the new balance, held
 * between 0 and INT_MAX, and publishes COIN_UPDATE; each live counter then reads the stored
 * balance and counts its text towards it. A gain also gives each counter a sound, a particle burst
 * and an icon pulse, while a spend or a zero change gives none. The first suite needs no scene,
 * the next uses the home screen with two counters, and the last builds counters under canvases of
 * its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/ui/home/Coins.h"
#include "tests/game/ui/home/HomeFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

constexpr const char* kHomeCounter = "HomeUI/SafeArea/shop";

// Counts the publishes of COIN_UPDATE while it lives.
struct CoinEvents {
    CoinEvents() {
        MessageManager::instance().Subscribe(MessageManager::Event::COIN_UPDATE, this,
                                             &CoinEvents::onEvent);
    }
    // The subscription refers to this object, which lives on a test's stack, so it has to end
    // before the object does.
    ~CoinEvents() {
        MessageManager::instance().Unsubscribe(MessageManager::Event::COIN_UPDATE, this,
                                               &CoinEvents::onEvent);
    }
    void onEvent() { ++count; }
    int count = 0;
};

struct Change {
    int balance;
    int amount;
    int stored;
};

class CoinUpdate : public ::testing::TestWithParam<Change> {
protected:
    // Preferences are global to the process, so they are cleared on both sides of a test: no
    // balance comes in from an earlier test or leaks into a later one.
    CoinUpdate() { fz::Preferences::resetGlobal(); }
    ~CoinUpdate() override { fz::Preferences::resetGlobal(); }
};

TEST_P(CoinUpdate, StoresTheSumBetweenZeroAndTheLargestIntAndPublishesOnce) {
    PrefManager::setCoin(GetParam().balance);
    // Made after setCoin, so that the count covers updateCoin alone.
    CoinEvents events;
    Coins::updateCoin(GetParam().amount, "test");
    EXPECT_EQ(PrefManager::getCoin(), GetParam().stored);
    EXPECT_EQ(events.count, 1);
}

// The sum is clamped, not wrapped: 10 - 30 gives 0, and INT_MAX - 5 + 10 gives INT_MAX. A negative
// stored balance counts as 0 before the amount is added: INT_MIN with INT_MAX would sum to -1, yet
// INT_MAX is stored.
INSTANTIATE_TEST_SUITE_P(Sums, CoinUpdate,
                         ::testing::Values(Change{0, 400, 400}, Change{500, -120, 380},
                                           Change{10, -30, 0}, Change{7, 0, 7},
                                           Change{INT_MAX - 5, 10, INT_MAX},
                                           Change{INT_MAX, INT_MAX, INT_MAX},
                                           Change{INT_MIN + 5, -10, 0}, Change{INT_MIN, INT_MIN, 0},
                                           Change{INT_MIN, INT_MAX, INT_MAX}));

// The home screen's counter and a second one made from the same template beside it.
class CoinsTest : public test::MenuSceneTest {
protected:
    // Returns void because the ASSERT macros of GoogleTest need that. The frame lets the second
    // counter start before its text is read, and the sounds are cleared last so that those of the
    // start-up are not counted.
    void startWithTwoCounters() {
        start("Home");
        fz::GameObject* safeArea = find("HomeUI/SafeArea");
        ASSERT_NE(safeArea, nullptr);
        fz::GameObject* second = fz::SceneLoader::instantiate(
            scene(), "Prefabs/UI/CoinCounter", {0.0f, 0.0f}, 0.0f, &safeArea->transform());
        ASSERT_NE(second, nullptr);
        second->setName("second");
        frames(1);
        counters = {find(kHomeCounter)->getComponent<Coins>(), second->getComponent<Coins>()};
        ASSERT_TRUE(counters[0] && counters[1]);
        audio->clearEvents();
    }
    static std::string shownBy(Coins* counter) { return counter->coinTxt->text(); }
    // Bursts are roots of the scene, not children of their counter, so they are found by name
    // among the roots.
    int bursts() {
        auto roots = scene().roots();
        return static_cast<int>(std::count_if(roots.begin(), roots.end(), [](fz::GameObject* o) {
            return o->name() == "CoinBurst";
        }));
    }
    float iconScale(Coins* counter) { return counter->icon->transform().localScale().x; }

    std::vector<Coins*> counters;
};

TEST_F(CoinsTest, ANegativeStoredBalanceIsShownAsZero) {
    // Written straight to the preferences, past the clamp in updateCoin, as damaged data could be.
    PrefManager::setCoin(-250);
    start("Home");
    EXPECT_EQ(find(kHomeCounter)->getComponent<Coins>()->coinTxt->text(), "0");
}

TEST_F(CoinsTest, AGainCountsEveryCounterUpWithOneSoundBurstAndPulseEach) {
    PrefManager::setCoin(100);
    startWithTwoCounters();
    EXPECT_EQ(shownBy(counters[0]), "100");
    Coins::updateCoin(300, "test");
    EXPECT_EQ(audio->count(Kind::Effect, "coins"), 2);
    EXPECT_EQ(bursts(), 2);

    // The icon grows and shrinks again, so the largest scale over the frames is kept; a single
    // sample could miss the peak.
    float biggest = 0.0f;
    for (int frame = 0; frame < 9; ++frame) {  // 0.15 s
        frames(1);
        biggest = std::max(biggest, iconScale(counters[0]));
    }
    EXPECT_GT(biggest, 1.6f) << "the icon pulses";
    for (Coins* counter : counters) {
        int midway = std::stoi(shownBy(counter));
        EXPECT_GT(midway, 100);
        EXPECT_LT(midway, 400) << "the number counts, it does not jump";
    }
    // 9 + 12 frames at 60 per second are 0.35 s, by which time the count has ended and the icon is
    // back at its own size.
    frames(12);  // 0.35 s in all
    for (Coins* counter : counters) {
        EXPECT_EQ(shownBy(counter), "400");
        EXPECT_EQ(counter->coinCount, 400);
        EXPECT_FLOAT_EQ(iconScale(counter), 1.0f);
    }
    // Another 2 s, enough for the particles to die and the burst objects to be removed.
    frames(120);
    EXPECT_EQ(bursts(), 0) << "the bursts go once their particles have died";
}

TEST_F(CoinsTest, TheBurstSortsJustAboveTheCountersCanvas) {
    startWithTwoCounters();
    int canvasOrder = find("HomeUI")->getComponent<fz::Canvas>()->sortingOrder();
    // The layer comes from the canvas the counter sits under. The burst is sorted one above it,
    // and its child particle systems need the same order or parts of it would be drawn behind the
    // counter.
    EXPECT_EQ(counters[0]->layer, canvasOrder);
    Coins::updateCoin(10, "test");
    for (fz::GameObject* root : scene().roots()) {
        if (root->name() != "CoinBurst") continue;
        EXPECT_EQ(root->getComponent<fz::ParticleSystem>()->sortingOrder(), canvasOrder + 1);
        for (fz::Transform* child : root->transform().children()) {
            EXPECT_EQ(child->gameObject().getComponent<fz::ParticleSystem>()->sortingOrder(),
                      canvasOrder + 1);
        }
    }
}

TEST_F(CoinsTest, ASpendCountsDownWithoutSoundOrBurst) {
    PrefManager::setCoin(500);
    startWithTwoCounters();
    Coins::updateCoin(-120, "unlockMan");
    // Midway through the count the text lies strictly between 500 and 500 - 120 = 380, which shows
    // that it runs down and does not jump.
    frames(9);
    EXPECT_LT(std::stoi(shownBy(counters[0])), 500);
    EXPECT_GT(std::stoi(shownBy(counters[0])), 380);
    frames(12);
    EXPECT_EQ(shownBy(counters[0]), "380");
    EXPECT_EQ(shownBy(counters[1]), "380");
    EXPECT_EQ(audio->count(Kind::Effect, "coins"), 0);
    EXPECT_EQ(bursts(), 0);
    EXPECT_FLOAT_EQ(iconScale(counters[0]), 1.0f);
}

TEST_F(CoinsTest, NoChangeOnlyRecountsTheSameNumber) {
    PrefManager::setCoin(42);
    startWithTwoCounters();
    // An amount of 0 still publishes the event, so the counters run their count, from 42 to 42.
    Coins::updateCoin(0, "test");
    EXPECT_EQ(audio->count(Kind::Effect, "coins"), 0);
    EXPECT_EQ(bursts(), 0);
    frames(20);
    EXPECT_EQ(shownBy(counters[0]), "42");
}

TEST_F(CoinsTest, AChangeMadeBehindTheCounterIsFollowedAtTheNextEvent) {
    startWithTwoCounters();
    PrefManager::setCoin(70);  // written without the event
    frames(5);
    EXPECT_EQ(shownBy(counters[0]), "0");
    // The counter takes the stored balance, not the amount of the event: 70 + 5 shows 75, although
    // the text stood at 0.
    Coins::updateCoin(5, "test");
    frames(20);
    EXPECT_EQ(shownBy(counters[0]), "75");
}

TEST_F(CoinsTest, AGoneCounterNoLongerListens) {
    startWithTwoCounters();
    fz::GameObject* second = &counters[1]->gameObject();
    // Destruction takes effect with the frame below, after which counters[1] must not be used. One
    // sound for the next gain shows that the destroyed counter no longer receives the event.
    scene().destroy(second);
    frames(1);
    Coins::updateCoin(50, "test");
    EXPECT_EQ(audio->count(Kind::Effect, "coins"), 1);
    frames(20);
    EXPECT_EQ(shownBy(counters[0]), "50");
}

// Counters made in code under canvases of known sorting orders.
class CoinsLayerTest : public test::MenuSceneTest {
protected:
    // Adds a bare counter with no template behind it, so a test that needs a text or an effect has
    // to set them itself.
    Coins* counterUnder(fz::GameObject* parent) {
        fz::GameObject* object = scene().createObject("counter", &parent->transform());
        return object->addComponent<Coins>();
    }
};

TEST_F(CoinsLayerTest, TheLayerIsTheNearestCanvasAboveTheCounterNotItsOwn) {
    fz::GameObject* outer = scene().createObject("outer");
    outer->addComponent<fz::Canvas>()->setSortingOrder(7);
    fz::GameObject* plain = scene().createObject("plain", &outer->transform());
    Coins* deep = counterUnder(plain);
    Coins* withOwnCanvas = counterUnder(outer);
    // The search starts at the parent, so the counter's own order of 40 is passed over and the
    // outer canvas gives 7. An object without a canvas, such as "plain", is skipped on the way up,
    // and with no canvas above at all the layer is 0.
    withOwnCanvas->gameObject().addComponent<fz::Canvas>()->setSortingOrder(40);
    Coins* loose = counterUnder(scene().createObject("noCanvas"));
    frames(1);
    EXPECT_EQ(deep->getCanvasLayers(), 7);
    EXPECT_EQ(withOwnCanvas->getCanvasLayers(), 7);
    EXPECT_EQ(loose->getCanvasLayers(), 0);
}

TEST_F(CoinsLayerTest, ABurstTemplateWithoutParticlesIsLoggedAndTheCountStillFollows) {
    fz::GameObject* canvas = scene().createObject("canvas");
    canvas->addComponent<fz::Canvas>();
    Coins* counter = counterUnder(canvas);
    fz::GameObject* label = scene().createObject("label", &counter->transform());
    counter->coinTxt = label->addComponent<fz::Text>();
    counter->effect.path = "Prefabs/UI/ButtonPill";
    frames(1);
    // Cleared after the start, so that the message found below comes from the update.
    log.clear();
    Coins::updateCoin(30, "test");
    EXPECT_TRUE(log.contains("no particle system"));
    frames(20);
    EXPECT_EQ(counter->coinTxt->text(), "30");
}

}  // namespace
}  // namespace fizzle
