/*
 * Checks the section list: what each card shows, which cards open, where the list scrolls and how
 * the star tip behaves. A section opens by enough stars or by the stored reach mark, the highest
 * section reached, and a watched video can raise that mark by one section. The tip and the screen
 * meet through the ADS_UNLOCK_SECTION message: the open tip raises the mark and closes, and the
 * cards change in place. Preferences, catalog and LevelManager's static fields must be set before
 * the scene is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/selection/DialogStarUnlockTip.h"
#include "game/ui/selection/ListScroll.h"
#include "tests/game/ui/selection/SelectionFixture.h"

namespace fizzle {
namespace {

// The fixture catalog "six": fall (3 levels, open), catapult (2, 6 stars), seesaw (4, 9),
// fan (2, 15), shower (2, 18), sliderA (2, 20): 15 levels, 45 stars.
class SectionScreenTest : public test::SelectionTest {
protected:
    // 7 stars; fall finished, catapult played into.
    void playedIntoCatapult() {
        // Arguments are section, level and stars, giving 3 + 3 + 1 = 7. The counts below are
        // separate from the stars: 3 of 3 levels finish fall, 1 of 2 leaves catapult under way.
        stars(0, 0, 3);
        stars(0, 1, 3);
        stars(1, 0, 1);
        PrefManager::setUnlockLevel(0, 3);
        PrefManager::setUnlockLevel(1, 1);
    }
    // The cast also checks the kind of dialog, so this is for use only while a star tip is on top.
    DialogStarUnlockTip& tip() {
        auto* t = dynamic_cast<DialogStarUnlockTip*>(top());
        EXPECT_NE(t, nullptr) << "no star-unlock tip on top";
        return *t;
    }
};

struct CardCase {
    int section;
    const char* title;
    const char* levels;
    const char* progress;
    bool unlocked;
    // The mark on the card. It shows for a finished section and also for one that is open by reach
    // while short of stars, so it does not follow from `unlocked`.
    bool cleared;
};

TEST_F(SectionScreenTest, EveryCardShowsItsSectionAndWhetherItOpens) {
    playedIntoCatapult();
    // Reached by play (or a video) but short of stars: open, and marked.
    PrefManager::setLastSectionUnlocked(2);
    useCatalog("six");
    open("Section");

    // Star totals are three per level, so catapult's 2 levels give 6 and seesaw's 4 give 12. Level
    // ranges run on from card to card: 3 levels, then 4-5, then 6-9.
    const CardCase expected[] = {
        {0, "Fall", "1-3", "6/9", true, true},       // all levels unlocked
        {1, "Catapult", "4-5", "1/6", true, false},  // open by stars, not done
        {2, "Seesaw", "6-9", "0/12", true, true},    // reached, 9 stars needed
        {3, "Fan", "10-11", "0/6", false, false},    {4, "Shower", "12-13", "0/6", false, false},
        {5, "Slider", "14-15", "0/6", false, false},
    };
    auto list = cards();
    // Must hold before the loop, which uses the section number as an index into the list.
    ASSERT_EQ(list.size(), std::size(expected));
    for (const CardCase& c : expected) {
        SCOPED_TRACE(c.title);
        SectionItem& card = *list[static_cast<size_t>(c.section)];
        EXPECT_EQ(card.sectionIndex, c.section);
        EXPECT_EQ(textOf(card.title), c.title);
        EXPECT_EQ(textOf(card.levelIndex), c.levels);
        EXPECT_EQ(textOf(card.progress), c.progress);
        EXPECT_EQ(card.unlocked, c.unlocked);
        EXPECT_EQ(shown(card.lockObj), !c.unlocked);
        EXPECT_EQ(shown(card.cleared), c.cleared);
    }
    auto* controller = scene().findObjectOfType<SectionController>();
    EXPECT_EQ(textOf(controller->stars), "7/45");
}

TEST_F(SectionScreenTest, ASectionOpenByStarsOpensEvenIfThePreviousWasNeverPlayed) {
    // 9 stars from fall alone: seesaw opens by stars, catapult never played.
    for (int level = 0; level < 3; ++level) stars(0, level, 3);
    // Three levels of 3 stars give exactly the 9 that seesaw asks for, so meeting the number is
    // enough.
    useCatalog("six");
    open("Section");
    SectionItem& seesaw = *cards()[2];
    ASSERT_TRUE(seesaw.unlocked);
    EXPECT_FALSE(shown(seesaw.cleared)) << "no level of it unlocked yet";

    click(seesaw);
    frames(1);
    EXPECT_EQ(activeScene(), "Level");
    // The click has to set the section as well as change the scene, since the Level screen takes
    // its section from here.
    EXPECT_EQ(LevelManager::sectionIndex, 2);
}

TEST_F(SectionScreenTest, TheCardsOfTheOneSectionCatalogFitWithoutScrolling) {
    useCatalog("one");
    open("Section");
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_TRUE(cards()[0]->unlocked);
    EXPECT_FLOAT_EQ(listContent().anchoredPosition().y, 0.0f) << "a short list stays at the top";
}

TEST_F(SectionScreenTest, TheListScrollsTheSectionToContinueIntoTheMiddle) {
    // 15 stars, fan played into: "continue" is fan (3).
    for (int level = 0; level < 3; ++level) stars(0, level, 3);
    // Together with fall's 9 these 6 make 15, just what fan needs, and the count of 1 below makes
    // it the section in progress.
    stars(2, 0, 3);
    stars(2, 1, 3);
    PrefManager::setUnlockLevel(3, 1);
    useCatalog("six");
    open("Section");

    auto* view = scene().findObjectOfType<fz::ScrollView>();
    float h = fz::rectTransformOf(view->gameObject()).size().y;
    float c = listContent().size().y;
    float cardY = fz::rectTransformOf(cards()[3]->gameObject()).anchoredPosition().y;
    // With a list shorter than the view there would be nothing to scroll, and the formula below
    // would not apply.
    ASSERT_GT(c, h) << "six cards are more than a screen";
    // Card positions are negative going down, so -cardY is the distance from the top of the list.
    // Taking off half the view puts the card in the middle: a card at -1078 in a view of 1000
    // gives 1078 - 500 = 578.
    EXPECT_NEAR(listContent().anchoredPosition().y, -cardY - h / 2, 0.01f);
    // The card's centre is in the middle of the view.
    auto corners = fz::rectTransformOf(cards()[3]->gameObject()).worldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the card's centre. Turned into the view's
    // own space it should be 0, which checks the result on the layout itself and not by the
    // formula again.
    float centre = view->transform().inverseTransformPoint((corners[0] + corners[2]) * 0.5f).y;
    EXPECT_NEAR(centre, 0.0f, 0.5f);
}

TEST_F(SectionScreenTest, AFinishedGameScrollsToTheEndOfTheList) {
    // Four levels cover the longest section, seesaw. The sections with two or three levels get a
    // count above their length, which must still read as finished.
    for (int s = 0; s < 6; ++s) {
        PrefManager::setUnlockLevel(s, 4);
        for (int level = 0; level < 4; ++level) stars(s, level, 3);
    }
    useCatalog("six");
    open("Section");
    auto* view = scene().findObjectOfType<fz::ScrollView>();
    float h = fz::rectTransformOf(view->gameObject()).size().y;
    // The content height less the view height is the furthest the list can go without leaving a
    // gap below its last card.
    EXPECT_NEAR(listContent().anchoredPosition().y, listContent().size().y - h, 0.01f);
}

struct ScrollCase {
    // childY is the child's position in the content, negative going down; view and content are
    // heights, and offset is the expected scroll.
    float childY, view, content, offset;
};

TEST(ListScroll, CentresTheChildWithoutPassingEitherEnd) {
    // The result is -childY - view / 2, held between 0 and content - view, here 860. The first
    // case gives 140 - 500 = -360 and becomes 0; the third gives 1700 - 500 = 1200 and becomes
    // 860. In the last the content is shorter than the view, so the upper end is negative and 0
    // must win.
    const ScrollCase cases[] = {
        {-140, 1000, 1860, 0},     // near the top: no scroll
        {-1078, 1000, 1860, 578},  // centred
        {-1700, 1000, 1860, 860},  // near the end: the bottom of the list
        {-165, 1000, 330, 0},      // shorter than the view: stays at the top
    };
    for (const ScrollCase& c : cases) {
        EXPECT_FLOAT_EQ(centredScrollOffset(c.childY, c.view, c.content), c.offset) << c.childY;
    }
}

TEST_F(SectionScreenTest, ALockedCardOpensTheTipForItsOwnSection) {
    playedIntoCatapult();
    PrefManager::setLastSectionUnlocked(2);
    useCatalog("six");
    open("Section");

    click(*cards()[3]);
    frames(2);
    ASSERT_EQ(topKind(), DialogType::starUnlockTip);
    DialogStarUnlockTip& t = tip();
    EXPECT_EQ(t.sectionIndex, 3);
    // The tip shows the stars still missing, 8, and not the 15 the section needs in all.
    EXPECT_EQ(t.requireStar, 15 - 7);
    EXPECT_EQ(textOf(t.unlockStar), "8");
    // Seesaw, just before, is reached: the video is offered.
    EXPECT_TRUE(shown(t.video));
    EXPECT_TRUE(shown(t.close));
    // The tip has two forms: video with close, or the acknowledge button alone.
    EXPECT_FALSE(shown(t.gotIt));
    EXPECT_EQ(activeScene(), "Section") << "a locked section does not open";
}

TEST_F(SectionScreenTest, WithoutReachingTheSectionBeforeTheTipOnlyAcknowledges) {
    playedIntoCatapult();
    useCatalog("six");
    open("Section");
    // Shower would need the mark at fan, section 3, for a video, and no mark has been stored;
    // playing into catapult does not count as one.
    click(*cards()[4]);
    frames(2);
    DialogStarUnlockTip& t = tip();
    EXPECT_EQ(t.sectionIndex, 4);
    EXPECT_TRUE(shown(t.gotIt));
    EXPECT_FALSE(shown(t.video));
    EXPECT_FALSE(shown(t.close));
}

TEST_F(SectionScreenTest, AWatchedVideoOpensTheCardAtOnce) {
    playedIntoCatapult();
    // Seesaw is one past this mark, the only distance at which the tip offers the video.
    PrefManager::setLastSectionUnlocked(1);
    useCatalog("six");
    open("Section");
    // These references are used again after the video: the screen must update the same cards,
    // without loading again.
    SectionItem& seesaw = *cards()[2];
    SectionItem& fan = *cards()[3];
    click(seesaw);
    frames(2);
    ASSERT_TRUE(shown(tip().video));

    // The stand-in video button: watched to the end, it publishes ADS_UNLOCK_SECTION.
    auto* video = tip().video->getComponentInChildren<test::WatchedVideoButton>();
    ASSERT_NE(video, nullptr);
    video->click();
    frames(2);
    // The mark moves from 1 to the tipped section, 2, although the 7 stars are still short of
    // seesaw's 9.
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 2);
    EXPECT_TRUE(seesaw.unlocked);
    EXPECT_FALSE(shown(seesaw.lockObj));
    // Open by reach while short of stars, so the card carries the mark although none of its levels
    // has been played.
    EXPECT_TRUE(shown(seesaw.cleared));
    EXPECT_FALSE(fan.unlocked) << "only the tipped section opens";
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());

    click(seesaw);
    frames(1);
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_EQ(LevelManager::sectionIndex, 2);
}

TEST_F(SectionScreenTest, AVideoNeverLowersTheReachMark) {
    playedIntoCatapult();
    PrefManager::setLastSectionUnlocked(4);
    useCatalog("six");
    open("Section");
    DialogController& dialogs = *DialogController::instance;
    // With the mark at 4, fan is already open and a click on it would not bring the tip, so the
    // dialog is made by hand.
    auto* t = dynamic_cast<DialogStarUnlockTip*>(dialogs.GetDialog(DialogType::starUnlockTip));
    ASSERT_NE(t, nullptr);
    // Set before ShowDialog(), so the tip is already about fan when it opens.
    t->sectionIndex = 3;
    dialogs.ShowDialog(t, DialogShow::REPLACE_CURRENT);
    frames(1);
    MessageManager::instance().Publish(MessageManager::Event::ADS_UNLOCK_SECTION);
    // Writing the tip's own section would pull the mark from 4 down to 3 and lock shower again;
    // the higher value has to stay.
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 4);
    EXPECT_TRUE(cards()[4]->unlocked);
}

TEST_F(SectionScreenTest, AClosedTipNoLongerListens) {
    playedIntoCatapult();
    PrefManager::setLastSectionUnlocked(1);
    useCatalog("six");
    open("Section");
    click(*cards()[2]);
    frames(2);
    DialogController::instance->CloseCurrentDialog();
    // Lets the tip finish closing, so the message below meets a dialog that is gone and not one
    // still on its way out.
    frames(30);
    // Some other screen's video: the closed tip unlocks nothing.
    MessageManager::instance().Publish(MessageManager::Event::ADS_UNLOCK_SECTION);
    // Had the tip still been listening, the mark would now be 2 and seesaw would be open.
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 1);
    EXPECT_FALSE(cards()[2]->unlocked);
}

TEST_F(SectionScreenTest, FinishingASectionShortOfStarsForTheNextShowsTheTip) {
    // Catapult entered by stars beyond the reach mark and finished; seesaw needs 9 of 7.
    playedIntoCatapult();
    // The level is finished with no stars, which keeps the total at 7, still 2 short of seesaw's
    // 9.
    stars(1, 1, 0);
    PrefManager::setUnlockLevel(1, 2);
    useCatalog("six");
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 1;
    // Called from catapult's last level, index 1 of 2. The next section is not open, so this leads
    // to the section list with the tip flag set.
    LevelManager::playNext();
    frames(3);
    ASSERT_EQ(activeScene(), "Section");
    // Cleared when the screen reads it, so a later visit to the list does not bring the tip up
    // again.
    EXPECT_FALSE(LevelManager::showStarUnlockTip) << "taken by the screen";
    EXPECT_EQ(top(), nullptr) << "the tip waits a moment";

    frames(30);  // half a second of game time
    ASSERT_EQ(topKind(), DialogType::starUnlockTip);
    // The section to continue is catapult, 1, so the tip is about 1 + 1 = 2.
    EXPECT_EQ(tip().sectionIndex, 2) << "the section after the one to continue";
    EXPECT_EQ(textOf(tip().unlockStar), "2");
    // No mark was stored, and entering catapult by stars did not set one, so seesaw is too far on
    // for the video form.
    EXPECT_TRUE(shown(tip().gotIt)) << "seesaw is beyond the reach mark's next";
}

TEST_F(SectionScreenTest, TheBackKeyGoesHomeUnlessATipIsOpen) {
    useCatalog("six");
    open("Section");
    click(*cards()[5]);
    frames(2);
    ASSERT_EQ(topKind(), DialogType::starUnlockTip);
    // One press does one thing: it closes the tip and leaves the scene alone. Only the second
    // press below goes home.
    pressBack();
    EXPECT_EQ(activeScene(), "Section") << "the tip takes the key";
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());

    // The closing tip gets half a second, so it cannot take the second press too.
    frames(30);
    pressBack();
    EXPECT_EQ(activeScene(), "Home");
}

TEST_F(SectionScreenTest, InTestModeLockedSectionsOpen) {
    useCatalog("six");
    DeveloperMode::openEdit = true;
    open("Section");
    // Test mode does not change the card, which still shows as locked; only the click treats it as
    // open.
    ASSERT_FALSE(cards()[5]->unlocked);
    click(*cards()[5]);
    frames(1);
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_EQ(LevelManager::sectionIndex, 5);
}

TEST_F(SectionScreenTest, AMissingSectionPictureKeepsThePlaceholderAndIsLogged) {
    useCatalog("unpictured");  // "workshop" has no picture
    // Capturing starts before open(), because the missing picture is reported while the cards are
    // being built.
    fz::LogCapture log;
    open("Section");
    auto* fall = cards()[0]->sectionImg.get();
    auto* workshop = cards()[1]->sectionImg.get();
    // Both images are checked before the sprite names are read through them.
    ASSERT_TRUE(fall && workshop);
    EXPECT_EQ(fall->sprite()->name(), "fall") << "the shipped picture";
    EXPECT_EQ(workshop->sprite()->name(), "level_tile_locked") << "the template's placeholder";
    bool logged = false;
    // The log must name the path that was tried, so whoever adds a section can see which picture
    // is absent.
    for (const auto& line : log.lines())
        logged |= line.find("SectionImg/workshop") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace fizzle
