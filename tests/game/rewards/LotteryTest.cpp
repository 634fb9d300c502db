/*
 * Checks the lottery wheel from the opening, where configuration and origin decide whether a spin
 * is free or costs a video, through the turning, to the prize. The stored spin count steers the
 * result: the first two spins stop on fixed slots, and later ones follow the seeded random draw.
 * Prizes are paid at once, handed to an offer that can triple them, or given as a character. The
 * draw table is also tested alone, without a scene. Since seed, count, catalog and configuration
 * are shared state, each test sets what it needs before the wheel opens or spins.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/PrefManager.h"
#include "game/core/Random.h"
#include "game/core/RemoteConfig.h"
#include "game/rewards/DialogLottery.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/ui/characters/DialogManUnlock.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace fizzle {
namespace {

// The wheel's orientation in 0..360.
float orientation(float degrees) {
    // fmod keeps the sign of its first argument, so -202.5 stays -202.5 and needs the extra turn
    // below to become 157.5.
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

class LotteryTest : public test::RewardsTest {
protected:
    DialogLottery* openLottery(std::string_view from = {}) {
        return open<DialogLottery>(DialogType::lottery, from);
    }
    // Spins with the free button and lets the wheel stop.
    void spin(DialogLottery& lottery) {
        // Works while the free button is on offer. A wheel that asks for a video has its button at
        // Panel/SpinVideo.
        press(lottery, "Panel/Spin");
        // The extra 0.2 seconds carry the engine past the end of the turn, so that the prize has
        // been handled on return.
        seconds(DialogLottery::kSpinSeconds + 0.2f);
    }
    // The slot under the pointer once the wheel has stopped.
    static int slotUnderPointer(DialogLottery& lottery) {
        // The wheel turns towards negative angles, so the sign is flipped to count slots upwards.
        // A rotation of -202.5 gives 202.5, and 202.5 / 45 = 4.5 is cut to slot 4.
        float turned = orientation(-lottery.lottery->transform().localRotation());
        return static_cast<int>(turned / 45.0f);
    }
};

TEST_F(LotteryTest, TheFirstSpinStopsOnSevenHundredPaidAtOnce) {
    DialogLottery* lottery = openLottery();
    ASSERT_NE(lottery, nullptr);
    EXPECT_TRUE(shown(lottery->btnSpin));
    EXPECT_FALSE(shown(lottery->btnLater));
    press(*lottery, "Panel/Spin");
    EXPECT_FALSE(shown(lottery->btnSpin));
    EXPECT_FALSE(shown(lottery->btnLater));
    // The free spin counts as used from the press, not from the stop.
    EXPECT_TRUE(PrefManager::isLotteryUsed());
    // Stops 0.3 seconds short of the end to show that nothing is paid while the wheel turns. The
    // 0.5 seconds further down then pass the end by 0.2.
    seconds(DialogLottery::kSpinSeconds - 0.3f);
    EXPECT_TRUE(lottery->isSpinning());
    EXPECT_EQ(PrefManager::getCoin(), 0);
    seconds(0.5f);
    EXPECT_EQ(slotUnderPointer(*lottery), 4);
    // The wheel rests on the middle of slot 4, at 4 * 45 + 22.5 = 202.5 degrees. Both sides are
    // folded into one turn, so the whole turns made on the way drop out.
    EXPECT_NEAR(orientation(lottery->lottery->transform().localRotation()),
                orientation(-(45.0f * 4 + 22.5f)), 0.01f);
    EXPECT_EQ(PrefManager::getCoin(), 700);
    // No triple offer opens after the first spin, although later spins offer this slot's 700 as a
    // triple.
    EXPECT_EQ(currentKind(), DialogType::lottery);
    EXPECT_TRUE(shown(lottery->btnLater));
    EXPECT_EQ(PrefManager::getLotteryCount(), 1);
    EXPECT_EQ(counterText(), "700");
}

TEST_F(LotteryTest, TheWheelTurnsWholeTurnsBeforeItStops) {
    DialogLottery* lottery = openLottery();
    press(*lottery, "Panel/Spin");
    seconds(DialogLottery::kSpinSeconds / 2);
    // Half-way through an in-out curve it has turned about half of its 1822.5 degrees.
    EXPECT_LT(lottery->lottery->transform().localRotation(), -800.0f);
    // The raw rotation is compared, since orientation() would hide the whole turns. Reaching -800
    // means more than two of them by half time.
    EXPECT_GT(lottery->lottery->transform().localRotation(), -1100.0f);
}

// The test compares how with the three words, and coins is the total expected after that ending.
struct TripleEnd {
    const char* how;  // "claim", "back" or "video"
    int coins;
};
std::ostream& operator<<(std::ostream& out, const TripleEnd& e) {
    return out << e.how;
}

class SecondSpin : public LotteryTest, public ::testing::WithParamInterface<TripleEnd> {};

TEST_P(SecondSpin, StopsOnOneThousandOfferedAsATriple) {
    // One spin already made, so this is the second fixed one.
    PrefManager::setLotteryCount(1);
    DialogLottery* lottery = openLottery();
    spin(*lottery);
    EXPECT_EQ(slotUnderPointer(*lottery), 6);
    EXPECT_EQ(PrefManager::getLotteryCount(), DialogLottery::MAX_SPIN_COUNT);
    auto* offer = top<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->coins, 1000);
    EXPECT_EQ(textAt(*offer, "Panel/Amount"), "1000");
    EXPECT_EQ(PrefManager::getCoin(), 0);  // nothing before the player decides
    EXPECT_TRUE(shown(lottery->btnLater));

    std::string how = GetParam().how;
    if (how == "claim") press(*offer, "Panel/Claim");
    // Going back does not forfeit the prize: it pays the plain 1000, as the claim button does.
    if (how == "back") offer->OnBackPressed();
    // Pays 3 * 1000 within the press, because the fixture's button publishes its event at once.
    if (how == "video") press(*offer, "Panel/Video");
    EXPECT_EQ(PrefManager::getCoin(), GetParam().coins);
    EXPECT_TRUE(offer->isClosed());
    // Paid once, however the player goes on pressing.
    offer->onClaim();
    offer->onRewardVideoComplete();
    // The offer must ignore the event as well as the two direct calls, since each is a separate
    // way to be paid.
    MessageManager::instance().Publish(MessageManager::Event::ADS_COINS_TRIPPLE_LOTTERY);
    EXPECT_EQ(PrefManager::getCoin(), GetParam().coins);
    EXPECT_EQ(counterText(), std::to_string(GetParam().coins));
}

INSTANTIATE_TEST_SUITE_P(Ends, SecondSpin,
                         ::testing::Values(TripleEnd{"claim", 1000}, TripleEnd{"back", 1000},
                                           TripleEnd{"video", 3000}));

struct Draw {
    int r;
    int slot;
};
std::ostream& operator<<(std::ostream& out, const Draw& d) {
    return out << "r " << d.r;
}

// Needs no scene or clock, because the table comes from a default-constructed dialog and the draw
// is passed in.
class Draws : public ::testing::TestWithParam<Draw> {};

TEST_P(Draws, LandOnTheFirstSlotWhoseBoundIsAboveTheDraw) {
    DialogLottery table;
    EXPECT_EQ(DialogLottery::slotForDraw(GetParam().r, table.chance), GetParam().slot);
}

// The rows sit on both sides of the bounds: 9 and 10, 24 and 25, 49 and 50, 72 and 73, 87 and 88.
// A bound is exclusive, so with a first bound of 10 a draw of 9 is slot 0 and a draw of 10 is slot
// 1.
INSTANTIATE_TEST_SUITE_P(Table, Draws,
                         ::testing::Values(Draw{0, 0}, Draw{9, 0}, Draw{10, 1}, Draw{24, 1},
                                           Draw{25, 2}, Draw{49, 3}, Draw{50, 4}, Draw{72, 5},
                                           Draw{73, 6}, Draw{87, 6}, Draw{88, 7}, Draw{99, 7}));

// Each row has one non-zero amount, so the zeros check that a prize is not also paid in another
// form.
struct Prize {
    int slot;
    int coins;  // paid at once
    int hints;
    int tripleFor;  // 0: no offer
};
std::ostream& operator<<(std::ostream& out, const Prize& p) {
    return out << "slot " << p.slot;
}

class LaterSpin : public LotteryTest, public ::testing::WithParamInterface<Prize> {};

// From the third spin on the seeded draw decides: a seed whose first draw lands on the slot.
TEST_P(LaterSpin, PaysTheDrawnSlot) {
    const Prize& p = GetParam();
    DialogLottery table;
    uint32_t seed = 1;
    // Has no upper limit. It ends because every slot covers some of the draws from 0 to 99, so
    // some seed soon hits the wanted one.
    for (;; ++seed) {
        Random::setSeed(seed);
        if (DialogLottery::slotForDraw(Random::range(0, 100), table.chance) == p.slot) break;
    }
    // The search has used up this seed's first draw. Seeding again hands that draw to the wheel,
    // provided nothing else draws from Random before the spin.
    Random::setSeed(seed);
    PrefManager::setLotteryCount(DialogLottery::MAX_SPIN_COUNT);
    DialogLottery* lottery = openLottery();
    spin(*lottery);
    EXPECT_EQ(slotUnderPointer(*lottery), p.slot);
    // The count stays at its maximum instead of growing with further spins.
    EXPECT_EQ(PrefManager::getLotteryCount(), DialogLottery::MAX_SPIN_COUNT);
    EXPECT_EQ(PrefManager::getCoin(), p.coins);
    EXPECT_EQ(PrefManager::getHintCount(), p.hints);
    auto* offer = top<DialogLotteryTripple>();
    // No offer on top reads as 0, so one line covers both the slots that offer a triple and those
    // that do not.
    EXPECT_EQ(offer ? offer->coins : 0, p.tripleFor);
}

INSTANTIATE_TEST_SUITE_P(Slots, LaterSpin,
                         ::testing::Values(Prize{0, 200, 0, 0}, Prize{1, 300, 0, 0},
                                           Prize{2, 0, 1, 0}, Prize{3, 0, 0, 500},
                                           Prize{4, 0, 0, 700}, Prize{5, 0, 3, 0},
                                           Prize{6, 0, 0, 1000}, Prize{7, 0, 0, 1200}));

// One way of opening the wheel, with byVideo telling which of the two spin buttons must show.
struct Opening {
    int freePrize;
    bool used;
    const char* from;
    bool byVideo;
};
std::ostream& operator<<(std::ostream& out, const Opening& o) {
    return out << "freePrize_status " << o.freePrize << (o.used ? ", used" : "") << ", from '"
               << o.from << "'";
}

class SpinCost : public LotteryTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(SpinCost, FollowsTheConfigurationAndWhereTheWheelWasOpenedFrom) {
    RemoteConfig config;
    config.freePrize_status = GetParam().freePrize;
    // Comes before the opening, because the buttons are checked without a spin in between.
    RemoteConfig::resetForTests(config);
    if (GetParam().used) PrefManager::setLotteryUsed();
    DialogLottery* lottery = openLottery(GetParam().from);
    EXPECT_EQ(shown(lottery->btnSpin), !GetParam().byVideo);
    EXPECT_EQ(shown(lottery->btnSpin1), GetParam().byVideo);
    EXPECT_FALSE(shown(lottery->btnLater));
}

// A video is asked for in one row: status 1, free spin used, and not opened from the daily reward.
// Changing any one of these to another value in the table makes the spin free.
INSTANTIATE_TEST_SUITE_P(Openings, SpinCost,
                         ::testing::Values(Opening{1, false, "", false}, Opening{1, true, "", true},
                                           Opening{1, true, "dialyReward", false},
                                           Opening{0, true, "", false},
                                           Opening{0, false, "", false},
                                           Opening{2, true, "", false}));

TEST_F(LotteryTest, AWatchedSpinVideoSpinsOnceAndOnlyTheOpenWheelHearsIt) {
    PrefManager::setLotteryUsed();
    DialogLottery* first = openLottery();
    first->OnBackPressed();
    // Lets the first wheel finish closing, so that the second is the open one when the event
    // arrives.
    seconds(1.0f);
    DialogLottery* lottery = openLottery();
    ASSERT_TRUE(shown(lottery->btnSpin1));
    press(*lottery, "Panel/SpinVideo");
    EXPECT_TRUE(lottery->isSpinning());
    // Both wheels were opened in this test, and the press publishes to all listeners, so this
    // shows that the closed one did not react.
    EXPECT_FALSE(first->hasSpun());
    // A second video while the wheel turns starts nothing, and the back key waits.
    MessageManager::instance().Publish(MessageManager::Event::ADS_LOTTERY);
    lottery->OnBackPressed();
    EXPECT_FALSE(lottery->isClosed());
    seconds(DialogLottery::kSpinSeconds + 0.2f);
    EXPECT_EQ(PrefManager::getCoin(), 700);
    // This was the first fixed spin, worth 700. Had the second event started another, the count
    // would be 2.
    EXPECT_EQ(PrefManager::getLotteryCount(), 1);
    EXPECT_FALSE(shown(lottery->btnSpin));
    EXPECT_FALSE(shown(lottery->btnSpin1));
}

TEST_F(LotteryTest, WithEveryLotteryCharacterOwnedSlotSevenShowsAndPaysCoins) {
    ManStyleManager::setCatalogForTests(
        {ManConfig("0", ManConfig::TYPE_COIN, 0), ManConfig("6", ManConfig::TYPE_LOTTERY, 0)});
    // Owned before the wheel opens, because the prize of the character slot is read right after
    // the opening.
    PrefManager::unlockMan("6");
    DialogLottery* lottery = openLottery();
    EXPECT_EQ(lottery->types[DialogLottery::kManSlot], DialogLottery::COIN_ADD);
    EXPECT_EQ(lottery->values[DialogLottery::kManSlot], "1200");
    EXPECT_FALSE(shown(lottery->skinObj));
    EXPECT_TRUE(shown(lottery->replaceObj));
    // Puts the wheel past its fixed spins, where a win of this size is offered as a triple.
    PrefManager::setLotteryCount(DialogLottery::MAX_SPIN_COUNT);
    // Called directly, which skips the turning and the draw and so needs no matching seed.
    lottery->onSpinComplete(DialogLottery::kManSlot);
    auto* offer = top<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->coins, 1200);
}

TEST_F(LotteryTest, AnUnownedLotteryCharacterIsTheSlotSevenPrize) {
    ManStyleManager::setCatalogForTests({ManConfig("0", ManConfig::TYPE_COIN, 0),
                                         ManConfig("6", ManConfig::TYPE_LOTTERY, 0),
                                         ManConfig("8", ManConfig::TYPE_LOTTERY, 0)});
    // Leaves "8" as the one lottery character still to win, so the slot must pass over the owned
    // "6".
    PrefManager::unlockMan("6");
    DialogLottery* lottery = openLottery();
    EXPECT_EQ(lottery->types[DialogLottery::kManSlot], DialogLottery::MAN);
    EXPECT_EQ(lottery->values[DialogLottery::kManSlot], "8");
    EXPECT_TRUE(shown(lottery->skinObj));
    EXPECT_FALSE(shown(lottery->replaceObj));
    lottery->onSpinComplete(DialogLottery::kManSlot);
    // "0" is in the list without having been unlocked here.
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "6", "8"}));
    EXPECT_EQ(DialogManUnlock::unlockManID, "8");
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
    EXPECT_TRUE(shown(lottery->btnLater));
}

TEST(LotteryDraws, OverManySeededDrawsEachSlotsShareIsItsWeight) {
    DialogLottery table;
    constexpr int kDraws = 100000;
    std::array<int, DialogLottery::kSlots> hits{};
    // A fixed seed makes the counts the same on each run, so the statistical bound below cannot
    // fail by chance now and then.
    Random::setSeed(7);
    for (int i = 0; i < kDraws; ++i) {
        ++hits[static_cast<size_t>(
            DialogLottery::slotForDraw(Random::range(0, 100), table.chance))];
    }
    int previous = 0;
    for (size_t slot = 0; slot < hits.size(); ++slot) {
        // The table holds running bounds, so a slot's weight is its bound minus the one before.
        // Bounds of 10 and 25 give slot 0 a weight of 0.10 and slot 1 a weight of 0.15.
        double weight = (table.chance[slot] - previous) / 100.0;
        previous = table.chance[slot];
        double share = static_cast<double>(hits[slot]) / kDraws;
        // Five standard deviations of a share of 100 000 draws.
        double bound = 5.0 * std::sqrt(weight * (1.0 - weight) / kDraws);
        // For a weight of 0.10 the bound is about 0.0047, so the share must lie between roughly
        // 0.095 and 0.105.
        EXPECT_NEAR(share, weight, bound) << "slot " << slot;
    }
}

TEST(LotteryDraws, TheSameSeedGivesTheSameDraws) {
    Random::setSeed(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::range(0, 100));
    // Setting the seed starts the sequence from its beginning, whatever was drawn before.
    // LaterSpin relies on this when it seeds again after its search.
    Random::setSeed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 100), first[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace fizzle
