/*
 * Checks what the character gallery shows and what a tap on an item does, for heroes that cost
 * coins, need levels, need videos or are granted in other ways. Each test sets coins, unlocked
 * heroes or a small catalog before openGallery(), then taps items through the fixture. Results are
 * read on several sides at once: the look of the items, the stored preferences, the published
 * events and the dialog on top. The promotion test also follows one purchase through two open
 * dialogs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DeveloperMode.h"
#include "game/ui/characters/CharactorItemCoin.h"
#include "game/ui/characters/CharactorItemLevel.h"
#include "tests/game/ui/characters/CharactersFixture.h"

namespace fizzle::test {
namespace {

using Event = MessageManager::Event;

// Reduces the items to their ids, so that content and order are checked in one comparison.
std::vector<std::string> ids(const std::vector<CharactorItemBase*>& list) {
    std::vector<std::string> out;
    for (auto* i : list) out.push_back(i->manID);
    return out;
}

TEST_F(CharactersTest, FreshGalleryListsTheDefaultHeroInUseAndTheRestLocked) {
    DialogCharactor& gallery = openGallery();
    auto list = items(gallery);
    // ASSERT guards the fixed indexes used below: with any other list, list[5] could be out of
    // range.
    ASSERT_EQ(ids(list), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(look(*list[0]), Look::inUse);
    for (size_t i = 1; i < list.size(); ++i) EXPECT_EQ(look(*list[i]), Look::locked) << i;
    // The promoted hero is a coin item at its price, in its catalog place.
    auto* promoted = dynamic_cast<CharactorItemCoin*>(list[5]);
    ASSERT_NE(promoted, nullptr);
    EXPECT_EQ(promoted->priceTxt->text(), "20000");
    EXPECT_EQ(dynamic_cast<CharactorItemCoin*>(list[3])->priceTxt->text(), "8000");
    // Each item shows its own thumbnail.
    EXPECT_EQ(list[3]->manImg->overrideSprite(),
              ManStyleManager::instance().getSkinSprite("shortcut", "3"));
    // The comparison above would also hold if both sprites were null, so a real sprite is required
    // here.
    ASSERT_NE(list[3]->manImg->overrideSprite(), nullptr);
    // The promotion has not begun: no promotion section.
    EXPECT_FALSE(gallery.promoteObj->activeSelf());
}

TEST_F(CharactersTest, OwnedHeroesComeFirstInTheirOrder) {
    // Unlocked as 7 and then 3, yet listed as 0, 3, 7: owned heroes keep the catalog's order, not
    // the order in which they were unlocked.
    PrefManager::unlockMan("7");
    PrefManager::unlockMan("3");
    DialogCharactor& gallery = openGallery();
    EXPECT_EQ(ids(items(gallery)),
              (std::vector<std::string>{"0", "3", "7", "1", "2", "4", "5", "6", "8"}));
    EXPECT_EQ(look(*item(gallery, "3")), Look::owned);
    EXPECT_EQ(look(*item(gallery, "7")), Look::owned);
}

TEST_F(CharactersTest, TooFewCoinsOpensTheShopAndChangesNothing) {
    // Hero 3 costs 8000, so 5000 falls short.
    PrefManager::setCoin(5000);
    DialogCharactor& gallery = openGallery();
    tap(*item(gallery, "3"));
    EXPECT_EQ(currentKind(), DialogType::shop);
    EXPECT_EQ(controller().current->from, "NoCoins");
    EXPECT_EQ(PrefManager::getCoin(), 5000);
    EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
    EXPECT_EQ(look(*item(gallery, "3")), Look::locked);
}

TEST_F(CharactersTest, EnoughCoinsBuysExactlyThePriceAndKeepsTheSelection) {
    // 8500 less the price of 8000 leaves the 500 expected below.
    PrefManager::setCoin(8500);
    DialogCharactor& gallery = openGallery();
    // Created after the coins are set and the gallery is open, so it counts only what the purchase
    // publishes.
    EventCounter coinEvents(Event::COIN_UPDATE);
    tap(*item(gallery, "3"));

    EXPECT_EQ(PrefManager::getCoin(), 500);
    EXPECT_EQ(coinEvents.count, 1);
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "3"}));
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
    EXPECT_EQ(DialogManUnlock::unlockManID, "3");
    EXPECT_EQ(look(*item(gallery, "3")), Look::owned);
    // Buying does not select: hero 0 stays in use and hero 3 is merely owned.
    EXPECT_EQ(look(*item(gallery, "0")), Look::inUse);
    EXPECT_EQ(PrefManager::getManStyle(), "0");
    // Not the promoted hero: its flag stays clear.
    EXPECT_FALSE(PrefManager::isPromoteManUnlocked());
}

TEST_F(CharactersTest, TappingAnOwnedHeroSelectsItAndEveryItemFollows) {
    PrefManager::unlockMan("2");
    DialogCharactor& gallery = openGallery();
    tap(*item(gallery, "2"));
    // The choice must reach both the stored preference and the live manager, and the hero used
    // before must drop back to owned.
    EXPECT_EQ(PrefManager::getManStyle(), "2");
    EXPECT_EQ(ManStyleManager::instance().manID, "2");
    EXPECT_EQ(look(*item(gallery, "2")), Look::inUse);
    EXPECT_EQ(look(*item(gallery, "0")), Look::owned);
    EXPECT_EQ(currentKind(), DialogType::charactor) << "selecting opens nothing";
}

TEST_F(CharactersTest, BuyingThePromotedHeroEndsThePromotionEverywhereWithOneUnlockDialog) {
    // The promotion has to be running before either dialog opens, since both are expected to
    // present it.
    beginPromotion();
    // Exactly the price of hero 5, which shows that an equal amount is enough and leaves 0.
    PrefManager::setCoin(20000);
    // The offer opens first and the gallery goes over it, so the offer has to react to the
    // purchase while it is not the current dialog.
    auto& offer = showAs<Dialog>(DialogType::limitedSkin, DialogShow::OVER_CURRENT);
    settle();
    DialogCharactor& gallery = openGallery();
    ASSERT_TRUE(gallery.promoteObj->activeInHierarchy());
    EventCounter promoted(Event::MAN_PROMOTE_COIN_UNLOCK);
    tap(*item(gallery, "5"));

    EXPECT_EQ(promoted.count, 1);
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_FALSE(gallery.promoteObj->activeSelf());
    EXPECT_TRUE(offer.isClosed()) << "the promotion dialog closes itself";
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
    // The gallery's promotion panel heard the same event: the hero is owned, no second dialog.
    int unlockDialogs = 0;
    // Looks through the controller's whole list, as a second unlock dialog could sit beneath the
    // current one. Null entries are skipped.
    for (const auto& d : controller().dialogs) {
        if (d && d->dialogType == DialogType::manUnlock) ++unlockDialogs;
    }
    EXPECT_EQ(unlockDialogs, 1);
}

TEST_F(CharactersTest, LockedHeroesOfGrantedKindsIgnoreTapsUnlessInTestMode) {
    // Set before the gallery opens, so the items are built from these four heroes.
    ManStyleManager::setCatalogForTests({{"0", ManConfig::TYPE_COIN, 0},
                                         {"1", ManConfig::TYPE_DAILY, 0},
                                         {"2", ManConfig::TYPE_LOTTERY, 0},
                                         {"3", ManConfig::TYPE_LEVEL, 10}});
    // With sound off, the unchanged event count below would prove nothing.
    PrefManager::setSoundEnable(true);
    DialogCharactor& gallery = openGallery();
    for (const char* id : {"1", "2", "3"}) {
        size_t sounds = audio->events().size();
        tap(*item(gallery, id));
        EXPECT_EQ(look(*item(gallery, id)), Look::locked) << id;
        EXPECT_EQ(audio->events().size(), sounds) << "not even a sound: " << id;
    }
    EXPECT_EQ(currentKind(), DialogType::charactor);
    // The flag is static, so it is on for this one tap only and cleared at once. The same level
    // hero that ignored the tap before is now unlocked, with 0 of its 10 levels passed.
    DeveloperMode::openEdit = true;
    tap(*item(gallery, "3"));
    DeveloperMode::openEdit = false;
    EXPECT_EQ(look(*item(gallery, "3")), Look::owned);
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
}

// The fill is passed over needed, with the passed count capped at the need: 3 of 10 gives 0.3,
// while 14 of 10 shows as "10/10" and fills 1.0.
struct LevelItemCase {
    int passed;
    const char* text;
    float fill;
};

class LevelItemTest : public CharactersTest, public ::testing::WithParamInterface<LevelItemCase> {};

TEST_P(LevelItemTest, ShowsPassedOverNeededAndItsBar) {
    ManStyleManager::setCatalogForTests(
        {{"0", ManConfig::TYPE_COIN, 0}, {"1", ManConfig::TYPE_LEVEL, 10}});
    PrefManager::setLevelPassed(GetParam().passed);
    DialogCharactor& gallery = openGallery();
    auto* level = dynamic_cast<CharactorItemLevel*>(item(gallery, "1"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->progressTxt->text(), GetParam().text);
    EXPECT_FLOAT_EQ(level->progressImg->fillAmount(), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Passed, LevelItemTest,
                         ::testing::Values(LevelItemCase{0, "0/10", 0.0f},
                                           LevelItemCase{3, "3/10", 0.3f},
                                           LevelItemCase{14, "10/10", 1.0f}));

TEST_F(CharactersTest, VideoHeroCountsEachFinishedVideoOnceAndNoneClosedEarly) {
    // The two needs differ, 2 and 3, so one shared count gives different texts and reaches its
    // goal at different times.
    ManStyleManager::setCatalogForTests({{"0", ManConfig::TYPE_COIN, 0},
                                         {"1", ManConfig::TYPE_VIDEO, 2},
                                         {"2", ManConfig::TYPE_VIDEO, 3}});
    DialogCharactor& gallery = openGallery();
    auto* first = dynamic_cast<CharactorItemVideo*>(item(gallery, "1"));
    auto* second = dynamic_cast<CharactorItemVideo*>(item(gallery, "2"));
    // Both casts must succeed before either pointer is used.
    ASSERT_TRUE(first && second);

    tap(*first);
    EXPECT_EQ(videosShown, 1);
    // Dropping the callback without calling it stands for the early close. The request was counted
    // in videosShown, but the watched count stays at 0.
    pendingVideo = nullptr;  // closed before its end: the reward never comes
    frames(1);
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 0);

    tap(*first);
    finishVideo();
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 1) << "counted once, by one item";
    EXPECT_EQ(first->progressTxt->text(), "1/2");
    EXPECT_EQ(second->progressTxt->text(), "1/3") << "the count is shared";
    EXPECT_EQ(look(*first), Look::locked);

    tap(*first);
    finishVideo();
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 2);
    // Two of two videos are watched here, yet the unlock waits for another tap.
    EXPECT_EQ(look(*first), Look::locked) << "reaching the count alone unlocks nothing";

    // The next tap unlocks at once, and still plays (and counts) a video.
    tap(*first);
    // Checked before finishVideo(), so the unlock comes from the tap itself and not from the
    // reward of the video it started.
    EXPECT_EQ(look(*first), Look::owned);
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
    finishVideo();
    // The extra video raises the shared count from 2 to 3, which also fills the second hero's text
    // to "3/3".
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 3);
    EXPECT_EQ(second->progressTxt->text(), "3/3");
}

}  // namespace
}  // namespace fizzle::test
