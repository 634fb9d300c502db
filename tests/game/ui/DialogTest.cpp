/*
 * Runs dialogs through a real controller and checks what showing and closing them does to the
 * game's time scale, their clips and the stack of open dialogs. Each test starts with the fixture
 * scene already built, opens dialogs with show or showAs, lets frames pass with settle, and then
 * reads the dialog, the controller and fz::Time::timeScale. That time scale is global, so most
 * tests come down to who saved it, at what value, and when it is given back. Several checks
 * deliberately run no frame after Close, because they are about what Close does at once.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Timer.h"
#include "engine/core/Time.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/ButtonCloseDialog.h"
#include "game/ui/Dialog.h"
#include "tests/game/ui/DialogTestScene.h"

namespace fizzle {
namespace {

using test::ProbeDialog;

class DialogLifeTest : public test::DialogTest {
protected:
    // Builds the scene ahead of the test body, because controller() dereferences an instance that
    // exists only after loading.
    DialogLifeTest() { loadDialogScene(); }

    // Frames have to run after the injection for the dialogs to react, so callers can check the
    // outcome directly.
    void pressBack() {
        fz::Input::injectBackKey();
        frames(2);
    }
    // The object the animator sits on, whose scale the show clip changes. It needs a dialog with
    // an animator, so it can't be used with the setting dialog.
    static fz::Transform& panel(Dialog& dialog) { return dialog.anim->transform(); }
};

// The parameter is the time scale in force before the dialog opens.
class TimeScaleRestore : public DialogLifeTest, public ::testing::WithParamInterface<float> {};

TEST_P(TimeScaleRestore, AnOpenDialogHoldsTheGameStillAndClosingGivesBackTheScaleItFound) {
    fz::Time::timeScale = GetParam();
    bool fired = false;
    fz::Timer::delay(0.1f, [&fired] { fired = true; });
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(pause->TimeScalePre, GetParam());
    // Read after the show, when the scale is already 0, so the exact comparison below holds only
    // if game time does not advance at all.
    double gameTime = fz::Time::time();
    settle();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f) << "held for as long as it is open";
    EXPECT_EQ(fz::Time::time(), gameTime);
    EXPECT_FALSE(fired) << "scaled delayed calls wait";

    pause->Close();
    // No frame has run since Close, so the scale comes back with the call itself and does not wait
    // for the hide clip.
    EXPECT_FLOAT_EQ(fz::Time::timeScale, GetParam());
}

// The 0.5 tells giving back the saved scale apart from simply setting it to 1.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleRestore, ::testing::Values(1.0f, 0.5f));

// Only base opens at scale 1; over and stacked open at 0. Giving back what each found therefore
// yields 0, 0 and finally 1.
TEST_F(DialogLifeTest, NestedDialogsClosedInReverseOrderRestoreTheScaleOnlyAtTheLast) {
    Dialog* base = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* over = show(DialogType::lottery, DialogShow::OVER_CURRENT);
    Dialog* stacked = show(DialogType::manUnlock, DialogShow::STACK);
    settle();
    for (Dialog* dialog : {stacked, over}) {
        dialog->Close();
        EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f) << "a dialog is still open";
        settle();
    }
    EXPECT_EQ(controller().current.get(), base);
    base->Close();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

// Ending at 1 shows that win did not keep the 0 set by the dialog it replaced as the scale to give
// back.
TEST_F(DialogLifeTest, AReplacedDialogHandsThePauseToItsReplacement) {
    show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* win = show(DialogType::win, DialogShow::REPLACE_CURRENT);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    settle();
    win->Close();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

// Closing over brings base back. Were the scale saved again then, base could record the 0 of a
// pause and leave the game frozen after its own close.
TEST_F(DialogLifeTest, ADialogShownAgainFromTheStackDoesNotPauseAgain) {
    Dialog* base = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* over = show(DialogType::lottery, DialogShow::STACK);
    over->Close();
    EXPECT_FLOAT_EQ(base->TimeScalePre, 1.0f) << "saved by its first Show only";
    base->Close();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

TEST_F(DialogLifeTest, ClosingADialogThatNeverShowedLeavesTheTimeScaleAlone) {
    Dialog* unshown = controller().GetDialog(DialogType::pause);
    // 0.75 is neither the paused 0 nor the usual 1, so a write of either value would show.
    fz::Time::timeScale = 0.75f;
    unshown->Close();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.75f);
}

TEST_F(DialogLifeTest, ASecondCloseDoesNotUnpauseTheDialogOpenedSince) {
    Dialog* first = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    settle();
    first->Close();  // hiding: its close button can still be hit
    show(DialogType::lottery, DialogShow::OVER_CURRENT);
    // The first Close already gave back 1. Giving it back again here would set the game running
    // under the open lottery dialog.
    first->Close();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    EXPECT_TRUE(controller().IsDialogShowing(DialogType::lottery));
}

TEST_F(DialogLifeTest, TheShowAnimationPlaysInRealTimeWhileTheGameStandsStill) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    EXPECT_TRUE(pause->showedAnim);
    frames(3);
    // Asserted first, so that the scale read next is known to come from the middle of the show
    // clip.
    ASSERT_EQ(pause->anim->currentStateName(), "Show");
    float early = panel(*pause).localScale().x;
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 1.0f);
    frames(6);
    EXPECT_GT(panel(*pause).localScale().x, early);
    settle();
    EXPECT_TRUE(pause->IsIdle());
    EXPECT_FLOAT_EQ(panel(*pause).localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
}

TEST_F(DialogLifeTest, TheHideClipRunsInRealTimeThenTheDialogIsDeactivatedNotDestroyed) {
    // Held as a Ref, not a plain pointer, so that the test can tell a deactivated dialog from a
    // destroyed one.
    fz::Ref<ProbeDialog> probe =
        &showAs<ProbeDialog>(DialogType::starUnlockTip, DialogShow::REPLACE_CURRENT);
    int raised = 0;
    probe->onDialogCompleteClosed.add([&raised] { ++raised; });
    settle();
    probe->Close();
    // Three frames in, the hide clip is still playing, so the dialog must still be active and the
    // closed event not yet raised.
    frames(3);
    EXPECT_EQ(probe->anim->currentStateName(), "Hide");
    EXPECT_TRUE(probe->gameObject().activeSelf());
    EXPECT_EQ(raised, 0);
    settle();
    ASSERT_TRUE(probe) << "closed dialogs stay in the scene";
    EXPECT_FALSE(probe->gameObject().activeSelf());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(probe->completeCloses, 1);
    // The one listener left is the counter added by this test.
    EXPECT_TRUE(probe->onDialogCompleteClosed.size() == 1) << "the base detached itself";
}

// Unlike a close from idle, which plays the hide clip, this one deactivates the dialog without a
// further frame.
TEST_F(DialogLifeTest, ClosedDuringItsShowAnimationADialogGoesAtOnce) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    frames(3);
    ASSERT_EQ(pause->anim->currentStateName(), "Show");
    pause->Close();
    EXPECT_FALSE(pause->gameObject().activeSelf());
}

TEST_F(DialogLifeTest, ADialogGoneBeforeItsHideClipEndsIsLeftAlone) {
    fz::Ref<Dialog> pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    settle();
    pause->Close();
    // Destroyed with the hide clip pending; settle then runs past the moment the clip would have
    // ended. The Ref must read as empty by then.
    scene().destroy(&pause->gameObject());
    settle();
    EXPECT_FALSE(pause);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

TEST_F(DialogLifeTest, WithoutAnAnimatorADialogShowsAndClosesAtOnce) {
    Dialog* setting = show(DialogType::setting, DialogShow::REPLACE_CURRENT);
    EXPECT_FALSE(setting->anim);
    EXPECT_FALSE(setting->IsIdle());
    EXPECT_TRUE(setting->gameObject().activeSelf());
    setting->Close();
    EXPECT_FALSE(setting->gameObject().activeSelf());
}

// Only GetDialog is called, so the animator is found before the dialog is ever shown.
TEST_F(DialogLifeTest, TheAnimatorOfTheDialogsOwnObjectIsTakenWhenLeftEmpty) {
    Dialog* dialog = controller().GetDialog(DialogType::videoLoading);
    ASSERT_TRUE(dialog->anim);
    EXPECT_EQ(&dialog->anim->gameObject(), &dialog->gameObject());
}

TEST_F(DialogLifeTest, OnStartTheCanvasRendersWithTheMainCamera) {
    fz::GameObject* cameraObject = scene().createObject("Main Camera");
    cameraObject->setTag(fz::Camera::kMainCameraTag);
    auto* camera = cameraObject->addComponent<fz::Camera>();
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    // The camera is assigned in the dialog's start, which needs this frame; Show alone is not
    // enough.
    frames(1);
    EXPECT_EQ(pause->canvas()->worldCamera.get(), camera);
}

TEST_F(DialogLifeTest, TheBackKeyClosesTheTopDialogThatTakesIt) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    settle();
    pressBack();
    EXPECT_TRUE(pause->isClosed());
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

TEST_F(DialogLifeTest, TheBackKeyIsIgnoredByADialogThatDoesNotTakeItAndByThoseBelow) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* setting = show(DialogType::setting, DialogShow::OVER_CURRENT);
    // A precondition on the template: if this kind took the back key, the checks below would mean
    // nothing.
    ASSERT_FALSE(setting->closeOnBack);
    settle();
    pressBack();
    EXPECT_FALSE(setting->isClosed());
    EXPECT_FALSE(pause->isClosed()) << "not the top kind";
    EXPECT_TRUE(controller().IsDialogShowing(DialogType::setting));
}

// The top is compared by kind, not by instance, so lower still counts as top. Exactly one press
// each also shows that the key isn't seen twice, although pressBack runs two frames.
TEST_F(DialogLifeTest, TwoOpenDialogsOfTheSameKindBothSeeTheBackKey) {
    auto& lower = showAs<ProbeDialog>(DialogType::starUnlockTip, DialogShow::REPLACE_CURRENT);
    auto& upper = showAs<ProbeDialog>(DialogType::starUnlockTip, DialogShow::OVER_CURRENT);
    settle();
    pressBack();
    EXPECT_EQ(lower.backPresses, 1);
    EXPECT_EQ(upper.backPresses, 1);
    EXPECT_TRUE(upper.isClosed());
}

TEST_F(DialogLifeTest, ACloseButtonClosesTheDialogAboveIt) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    // The button sits under the panel, not directly under the dialog, and is clicked before any
    // frame runs, so it must find its dialog up the hierarchy without waiting for a frame.
    auto* button =
        scene().createObject("Ok", &pause->anim->transform())->addComponent<ButtonCloseDialog>();
    button->click();
    EXPECT_TRUE(pause->isClosed());
    EXPECT_FALSE(controller().IsDialogShowing());
}

}  // namespace
}  // namespace fizzle
