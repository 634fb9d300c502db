/*
 * Follows a timed hero promotion from its countdown text through the offer dialog to the same
 * offer in the hero gallery. Running frames moves the panel's countdown, while setClock places the
 * clock by which ManStyleManager judges whether the promotion still runs. A watched video grants
 * hero "5", which ends the promotion early, publishes an event and brings up the unlock dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/characters/CharactorItemPromoteTop.h"
#include "game/ui/characters/DialogLimitedSkin.h"
#include "tests/game/ui/characters/CharactersFixture.h"

namespace fizzle::test {
namespace {

using Event = MessageManager::Event;

struct TimeLeftCase {
    int seconds;
    const char* text;
};

class TimeLeftFormat : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeftFormat, HoursTakeTwoDigitsOrMore) {
    EXPECT_EQ(CharactorItemPromoteTop::formatTimeLeft(GetParam().seconds), GetParam().text);
}

// Hours do not roll over into days: 259200 s is 72 * 3600 and reads 72:00:00, and one second less
// changes all three fields. Zero and negative times both read 00:00:00.
INSTANTIATE_TEST_SUITE_P(Seconds, TimeLeftFormat,
                         ::testing::Values(TimeLeftCase{259200, "72:00:00"},
                                           TimeLeftCase{259199, "71:59:59"},
                                           TimeLeftCase{9 * 3600 + 5 * 60 + 7, "09:05:07"},
                                           TimeLeftCase{0, "00:00:00"},
                                           TimeLeftCase{-5, "00:00:00"}));

class PromotionDialogTest : public CharactersTest {
protected:
    DialogLimitedSkin& openOffer() {
        auto& offer = showAs<DialogLimitedSkin>(DialogType::limitedSkin, DialogShow::OVER_CURRENT);
        frames(1);
        return offer;
    }
    // Gives null when the child or its component is missing, so the tests assert on the result
    // before they read its fields.
    CharactorItemPromoteTop* panel(Dialog& dialog) {
        fz::GameObject* object = child(dialog, "Panel/Promote");
        return object ? object->getComponent<CharactorItemPromoteTop>() : nullptr;
    }
};

TEST_F(PromotionDialogTest, PanelCountsDownFromSeventyTwoHoursInRealTime) {
    beginPromotion();
    DialogLimitedSkin& offer = openOffer();
    CharactorItemPromoteTop* top = panel(offer);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->timeLeft->text(), "72:00:00");
    EXPECT_EQ(top->price->text(), "20000");
    // The extra 0.05 s carries the countdown past its second tick but not to a third: 72:00:00
    // less 2 s is 71:59:58.
    seconds(2.05f);
    EXPECT_EQ(top->timeLeft->text(), "71:59:58");
    // The figure wears the promoted hero.
    fz::GameObject* head = child(offer, "Panel/Man/head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getComponent<fz::Image>()->sprite(),
              ManStyleManager::instance().getSkinSprite("head", "5"));
}

TEST_F(PromotionDialogTest, PanelStopsAtZero) {
    beginPromotion();
    // The promotion began at clock value 0, so this leaves 2 s of it.
    setClock(ManStyleManager::timePromote - 2);
    EXPECT_TRUE(ManStyleManager::isHaveManPromote());
    DialogLimitedSkin& offer = openOffer();
    CharactorItemPromoteTop* top = panel(offer);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->timeLeft->text(), "00:00:02");
    seconds(2.05f);
    EXPECT_EQ(top->timeLeft->text(), "00:00:00");
    seconds(3.0f);
    EXPECT_EQ(top->timeLeft->text(), "00:00:00") << "no negative time";
    // The end is exclusive: once timePromote seconds have gone by, the promotion is already over.
    setClock(ManStyleManager::timePromote);
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
}

TEST_F(PromotionDialogTest, AWatchedVideoGrantsThePromotedHeroOnceAndClosesTheOffer) {
    beginPromotion();
    DialogLimitedSkin& offer = openOffer();
    settle();
    // Made just before the press, so that nothing published while the offer opened is counted.
    EventCounter promoted(Event::MAN_PROMOTE_COIN_UNLOCK);
    // The stand-in video button: a press is a video watched to the end.
    press(offer, "Panel/Promote/Video");
    frames(1);
    EXPECT_EQ(promoted.count, 1);
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "5"}));
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_TRUE(offer.isClosed());
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
    EXPECT_EQ(DialogManUnlock::unlockManID, "5");
    settle();
    // The 72 hours have not run out here; owning the hero is what ends the promotion.
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
}

TEST_F(PromotionDialogTest, TheGalleryShowsItsPromotionSectionOnlyWhileAdvertised) {
    // Begin time and show count are separate conditions: the first gallery has a running clock but
    // no counted showing.
    PrefManager::setManPromoteBeginTime();
    DialogCharactor& before = openGallery();
    EXPECT_FALSE(before.promoteObj->activeSelf()) << "begun but never offered";
    before.Close();
    settle();
    PrefManager::setManPromoteShowCount(1);
    DialogCharactor& during = openGallery();
    EXPECT_TRUE(during.promoteObj->activeSelf());
    during.Close();
    settle();
    setClock(ManStyleManager::timePromote);
    DialogCharactor& after = openGallery();
    EXPECT_FALSE(after.promoteObj->activeSelf()) << "the 72 hours are over";
}

TEST_F(PromotionDialogTest, TheGallerysPromotionVideoGrantsTheHeroAndItsItemShowsIt) {
    beginPromotion();
    DialogCharactor& gallery = openGallery();
    ASSERT_EQ(look(*item(gallery, "5")), Look::locked);
    press(gallery, "Panel/Promote/Video");
    frames(1);
    EXPECT_FALSE(gallery.promoteObj->activeSelf());
    EXPECT_EQ(look(*item(gallery, "5")), Look::owned);
    // The grant adds the hero but does not put it on, so the selected style stays "0".
    EXPECT_EQ(PrefManager::getManStyle(), "0");
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
}

}  // namespace
}  // namespace fizzle::test
