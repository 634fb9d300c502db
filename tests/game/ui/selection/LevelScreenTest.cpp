/*
 * Fills the preferences with progress, opens the Level screen on a fixture catalog and reads the
 * grid, the header and the scroll position back from it. Progress is one stored count per section:
 * a level is open when its index is not above that count, so 0 opens the first level only.
 * Preferences, catalog and sectionIndex are set before open(), because the screen builds its items
 * from them. Clicks then show which scene or dialog a level leads to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/selection/ListScroll.h"
#include "tests/game/ui/selection/SelectionFixture.h"

namespace fizzle {
namespace {

class LevelScreenTest : public test::SelectionTest {
protected:
    static int starsOn(LevelItem& item) {
        int on = 0;
        for (auto& star : item.starItems) {
            // A star needs a picture in both states, so a missing sprite fails here instead of
            // counting as a star that is off.
            EXPECT_TRUE(star && star->sprite());
            if (star && star->sprite() == item.starOn) ++on;
        }
        return on;
    }
    LevelController& controller() { return *scene().findObjectOfType<LevelController>(); }
};

TEST_F(LevelScreenTest, TheGridShowsStarsTheNextLevelOpenAndLaterOnesLocked) {
    stars(0, 0, 3);  // fall_1 won with three stars
    // A count of 1 opens indices 0 and 1 and leaves index 2 locked, as the table below expects.
    PrefManager::setUnlockLevel(0, 1);
    useCatalog("six");
    open("Level");

    auto items = levels();
    ASSERT_EQ(items.size(), 3u);
    const struct {
        const char* number;
        int stars;
        bool unlocked;
    } expected[] = {{"Level 1", 3, true}, {"Level 2", 0, true}, {"Level 3", 0, false}};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].number);
        EXPECT_EQ(textOf(items[i]->txt), expected[i].number);
        EXPECT_EQ(starsOn(*items[i]), expected[i].stars);
        EXPECT_EQ(items[i]->unlocked, expected[i].unlocked);
        EXPECT_EQ(shown(items[i]->lockObj), !expected[i].unlocked);
        // The level's own picture, from LevelImg/fall/<scene number>.
        ASSERT_TRUE(items[i]->shortCut && items[i]->shortCut->sprite());
        EXPECT_EQ(items[i]->shortCut->sprite()->name(), std::to_string(i + 1));
    }
    EXPECT_EQ(textOf(controller().title), "Fall");
    // Stars of the whole game: 15 levels of 3 stars make 45. The next line counts this section
    // alone, 3 levels of 3 stars.
    EXPECT_EQ(textOf(controller().stars), "3/45");
    EXPECT_EQ(textOf(controller().progressTxt), "3/9");
    // This is the stored count over the section's levels, not its stars; the bar shows the same
    // third.
    EXPECT_EQ(textOf(controller().levelProgressTxt), "1/3");
    EXPECT_FLOAT_EQ(controller().progressImg->fillAmount(), 1.0f / 3.0f);
}

TEST_F(LevelScreenTest, LevelNumbersRunOnAcrossSections) {
    useCatalog("six");
    LevelManager::sectionIndex = 2;  // after 3 + 2 levels
    open("Level");
    auto items = levels();
    ASSERT_EQ(items.size(), 4u);
    // The five levels of the two sections before push the first number to 5 + 1 = 6, and four
    // levels reach 9.
    EXPECT_EQ(textOf(items[0]->txt), "Level 6");
    EXPECT_EQ(textOf(items[3]->txt), "Level 9");
    EXPECT_EQ(textOf(controller().title), "Seesaw");
}

TEST_F(LevelScreenTest, ALockedLevelShowsTheTipAndDoesNotLoad) {
    useCatalog("six");
    open("Level");
    // Nothing is stored, so the count is 0 and index 2 is locked.
    LevelItem& third = *levels()[2];
    click(third);
    frames(2);
    EXPECT_EQ(topKind(), DialogType::levelUnlockTip);
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_TRUE(LevelManager::lastSceneName.empty()) << "no level was started";

    DialogController::instance->CloseCurrentDialog();
    // Gives the tip half a second to close, so the next click is not made under a dialog.
    frames(30);
    click(*levels()[0]);
    frames(1);
    EXPECT_EQ(activeScene(), "fall_1");
    EXPECT_EQ(LevelManager::levelIndex, 0);
}

TEST_F(LevelScreenTest, AnOpenLevelOfALaterSectionPlaysItsScene) {
    useCatalog("six");
    // A count of 1 in section 1 opens its second level, which is number 3 + 2 = 5 in the whole
    // game, the number its scene name ends in.
    PrefManager::setUnlockLevel(1, 1);
    LevelManager::sectionIndex = 1;
    open("Level");
    click(*levels()[1]);
    frames(1);
    EXPECT_EQ(activeScene(), "catapult_5");
}

TEST_F(LevelScreenTest, IndicesOutOfRangeFallBackToTheFirst) {
    PrefManager::setUnlockLevel(0, 50);  // more than the section has
    useCatalog("six");
    LevelManager::sectionIndex = 99;
    open("Level");
    // The bad index is replaced in LevelManager itself, so later readers get 0 too, and it becomes
    // the first section, not the nearest one.
    EXPECT_EQ(LevelManager::sectionIndex, 0);
    EXPECT_EQ(levels().size(), 3u);
    // The stored 50 is cut to the section's 3 levels, which also keeps the bar at exactly full.
    EXPECT_EQ(textOf(controller().levelProgressTxt), "3/3");
    EXPECT_FLOAT_EQ(controller().progressImg->fillAmount(), 1.0f);
}

TEST_F(LevelScreenTest, ANegativeStoredCountStillOpensTheFirstLevel) {
    PrefManager::setUnlockLevel(0, -4);
    useCatalog("six");
    open("Level");
    EXPECT_TRUE(levels()[0]->unlocked);
    EXPECT_FALSE(levels()[1]->unlocked);
    // A count of -4 is treated as 0: the first level stays open and the text shows no negative
    // number.
    EXPECT_EQ(textOf(controller().levelProgressTxt), "0/3");
}

TEST_F(LevelScreenTest, AFinishedSectionScrollsToItsLastLevel) {
    // Seesaw with every level unlocked: the target is its last level.
    useCatalog("six");
    // A count of 4 would point at index 4, one past the last level, so the target has to be held
    // at index 3.
    PrefManager::setUnlockLevel(2, 4);
    LevelManager::sectionIndex = 2;
    open("Level");
    EXPECT_EQ(textOf(controller().levelProgressTxt), "4/4");
    EXPECT_FLOAT_EQ(controller().progressImg->fillAmount(), 1.0f);
    auto* view = scene().findObjectOfType<fz::ScrollView>();
    float h = fz::rectTransformOf(view->gameObject()).size().y;
    // The offset comes from the shared helper, so this checks which level is the target; the
    // helper's own arithmetic is covered by the ListScroll test.
    float expected =
        centredScrollOffset(fz::rectTransformOf(levels()[3]->gameObject()).anchoredPosition().y, h,
                            listContent().size().y);
    EXPECT_FLOAT_EQ(listContent().anchoredPosition().y, expected);
}

TEST_F(LevelScreenTest, TheBackKeyGoesToTheSectionList) {
    useCatalog("one");
    open("Level");
    pressBack();
    EXPECT_EQ(activeScene(), "Section");
}

TEST_F(LevelScreenTest, InTestModeLockedLevelsPlay) {
    useCatalog("six");
    DeveloperMode::openEdit = true;
    open("Level");
    // With no progress stored the third level is locked, and outside test mode this click would
    // bring up the tip.
    click(*levels()[2]);
    frames(1);
    EXPECT_EQ(activeScene(), "fall_3");
}

}  // namespace
}  // namespace fizzle
