/*
 * Opens the star dialog on a given attempt and follows its ways out: skip, watched video and back
 * key. All three must lead to one level-complete dialog, which follows a moment after the press.
 * The attempt's star count is static, so openDialog() sets it before the dialog is shown and the
 * tests read it back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/platform/input/Input.h"
#include "game/ui/selection/DialogCollectStar.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle {
namespace {

// The shipped dialog, with a notice standing in for the level-complete dialog it leads to.
class DialogCollectStarTest : public test::ResultDialogTest {
protected:
    DialogCollectStarTest() {
        use(*DialogController::instance, DialogType::collectStar,
            "Prefabs/Dialogs/DialogCollectStar");
        use(*DialogController::instance, DialogType::win, "Prefabs/Dialogs/DialogNoInternet");
        frames(1);
    }
    DialogCollectStar& openDialog(int starCount) {
        LevelAttempt::starCount = starCount;
        return showAs<DialogCollectStar>(DialogType::collectStar, DialogShow::REPLACE_CURRENT);
    }
    // Counts the stars that are visible, not those in the list, so the result can be compared with
    // the attempt.
    int shownStars(DialogCollectStar& d) {
        int count = 0;
        for (auto& star : d.stars) count += shown(star) ? 1 : 0;
        return count;
    }
    // How many level-complete stand-ins were made.
    int winDialogs() {
        int count = 0;
        for (auto* d : scene().findObjectsOfType<Dialog>(true)) {
            count += d->dialogType == DialogType::win ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DialogCollectStarTest, ShowsTheStarsOfTheAttempt) {
    for (int stars : {1, 2, 3}) {
        DialogCollectStar& d = openDialog(stars);
        seconds(0.5f);
        EXPECT_EQ(shownStars(d), stars);
        d.Close();
        // Lets the closed dialog finish before the next round opens a new one with another star
        // count.
        seconds(0.5f);
    }
}

TEST_F(DialogCollectStarTest, SkippingOpensTheLevelCompleteDialogOnce) {
    DialogCollectStar& d = openDialog(1);
    seconds(0.5f);
    fz::LogCapture log;
    press(d, "Panel/Skip");
    // The second tap comes in the same frame, before the next dialog exists, so the closed dialog
    // itself must ignore it.
    press(d, "Panel/Skip");  // a double tap
    EXPECT_TRUE(log.contains("On Skip called"));
    EXPECT_TRUE(d.isClosed());
    EXPECT_EQ(winDialogs(), 0) << "a moment later";
    seconds(0.2f);
    EXPECT_EQ(currentKind(), DialogType::win);
    // Counted over the scene, because a second copy underneath would not show in currentKind().
    EXPECT_EQ(winDialogs(), 1);
    EXPECT_EQ(LevelAttempt::starCount, 1) << "skipped: the attempt keeps its stars";
}

TEST_F(DialogCollectStarTest, TheWatchedVideoGivesThreeStars) {
    DialogCollectStar& d = openDialog(1);
    seconds(0.5f);
    press(d, "Panel/Watch");  // the stand-in: watched to the end
    // The attempt goes from 1 star to 3 during the press, before a frame runs, so the
    // level-complete dialog finds the new count.
    EXPECT_EQ(LevelAttempt::starCount, 3);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 3);
    seconds(0.2f);
    EXPECT_EQ(currentKind(), DialogType::win);
    EXPECT_EQ(winDialogs(), 1);
}

TEST_F(DialogCollectStarTest, TheBackKeySkipsRatherThanLosingTheResult) {
    openDialog(2);
    seconds(0.5f);
    fz::Input::injectBackKey();
    // The key is only queued by the call above; it takes frames to be handled and for the next
    // dialog to open.
    seconds(0.3f);
    EXPECT_EQ(currentKind(), DialogType::win);
}

}  // namespace
}  // namespace fizzle
