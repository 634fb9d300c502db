/*
 * Tests the controller that keeps open dialogs in a stack and shows a new one by a policy.
 * GetDialog makes a copy from the template of a kind, ShowDialog applies the policy and pushes the
 * copy, and closing the current dialog takes it off and makes the one below current. The tests
 * follow three things together: the stack from bottom to top, the sorting order, and the time
 * scale, which is 0 while a dialog holds the game.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "game/levels/ButtonBase.h"
#include "game/ui/ButtonOpenDialog.h"
#include "game/ui/DialogController.h"
#include "tests/game/ui/DialogTestScene.h"

namespace fizzle {
namespace {

using test::ProbeDialog;

class DialogControllerTest : public test::DialogTest {
protected:
    DialogControllerTest() { loadDialogScene(); }

    // Bottom first; a dialog destroyed while open would appear as null. Raw pointers let a test
    // compare with a plain list.
    std::vector<Dialog*> stack() {
        std::vector<Dialog*> open;
        for (auto& d : controller().dialogs) open.push_back(d.get());
        return open;
    }
};

TEST_F(DialogControllerTest, GetDialogMakesAnUnshownCopyThatKnowsItsKindFromAwakeOn) {
    auto* probe = controller().GetDialogAs<ProbeDialog>(DialogType::starUnlockTip, "click");
    ASSERT_NE(probe, nullptr);
    // The probe recorded these values in Awake, so kind and from must be set on the copy before
    // Awake runs, not by a later Show.
    EXPECT_EQ(probe->typeAtAwake, DialogType::starUnlockTip);
    EXPECT_EQ(probe->fromAtAwake, "click");
    EXPECT_EQ(probe->transform().parent(), nullptr);
    EXPECT_EQ(probe->shows, 0);
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);

    Dialog* other = controller().GetDialog(DialogType::starUnlockTip);
    EXPECT_NE(other, probe) << "a fresh copy each time";
    EXPECT_EQ(controller().GetDialogAs<ProbeDialog>(DialogType::pause), nullptr)
        << "the pause template carries a plain Dialog";
}

TEST_F(DialogControllerTest, ShowingPushesTheDialogAndMakesItCurrent) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(controller().current.get(), pause);
    EXPECT_EQ(stack(), std::vector<Dialog*>{pause});
    EXPECT_TRUE(controller().IsDialogShowing());
    EXPECT_TRUE(controller().IsDialogShowing(DialogType::pause));
    EXPECT_FALSE(controller().IsDialogShowing(DialogType::win));
    EXPECT_TRUE(DialogController::isAnyDialogShowing());
}

TEST_F(DialogControllerTest, DontShowIfOthersShowingDropsTheNewDialogWhileOneIsOpen) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    frames(1);
    size_t objects = scene().objectCount();

    // Held as a reference, which turns null once the object is destroyed; a raw pointer would be
    // left dangling after the next frame.
    fz::Ref<Dialog> dropped = show(DialogType::win, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    EXPECT_EQ(stack(), std::vector<Dialog*>{pause});
    EXPECT_EQ(controller().current.get(), pause);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    frames(1);
    EXPECT_FALSE(dropped) << "destroyed, never shown";
    EXPECT_EQ(scene().objectCount(), objects) << "nothing left behind";
}

TEST_F(DialogControllerTest, DontShowIfOthersShowingShowsWhenNothingIsOpen) {
    // The form that takes a number acts as DONT_SHOW_IF_OTHERS_SHOWING: win is dropped below
    // because lose is open.
    controller().ShowDialog(static_cast<int>(DialogType::lose));
    EXPECT_TRUE(controller().IsDialogShowing(DialogType::lose));
    controller().ShowDialog(static_cast<int>(DialogType::win));
    EXPECT_TRUE(controller().IsDialogShowing(DialogType::lose)) << "the one-call form never stacks";
}

TEST_F(DialogControllerTest, AShopOverAShopIsDroppedWhateverThePolicy) {
    for (DialogShow option :
         {DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, DialogShow::REPLACE_CURRENT, DialogShow::STACK,
          DialogShow::SHOW_PREVIOUS, DialogShow::OVER_CURRENT}) {
        SCOPED_TRACE(static_cast<int>(option));
        // Closes the shop of the round before; in the first round nothing is open and the call
        // must do no harm.
        controller().CloseCurrentDialog();
        settle();
        // Nothing lies below, so OVER_CURRENT adds nothing and the shop keeps its order of 5.
        Dialog* shop = show(DialogType::shop, DialogShow::OVER_CURRENT, "click");
        fz::Ref<Dialog> second = show(DialogType::shop, option, "NoCoins");
        EXPECT_EQ(stack(), std::vector<Dialog*>{shop});
        EXPECT_TRUE(shop->gameObject().activeSelf());
        EXPECT_EQ(shop->sortingOrder(), 5);
        frames(1);
        EXPECT_FALSE(second);
    }
}

// An OVER_CURRENT dialog sorts 20 above the one it covers: 5, then 5 + 20 = 25, then 25 + 20 = 45.
TEST_F(DialogControllerTest, OverCurrentTwiceSortsAt25And45AndClosingTheTopKeepsTheMiddle) {
    Dialog* base = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    auto& middle = showAs<ProbeDialog>(DialogType::starUnlockTip, DialogShow::OVER_CURRENT);
    Dialog* top = show(DialogType::lottery, DialogShow::OVER_CURRENT);
    EXPECT_EQ(base->sortingOrder(), 5);
    EXPECT_EQ(middle.sortingOrder(), 25);
    EXPECT_EQ(top->sortingOrder(), 45);
    EXPECT_TRUE(base->gameObject().activeSelf()) << "stays visible under the others";
    EXPECT_TRUE(middle.gameObject().activeSelf());
    // The middle one has to be idle first: only then can the checks below tell that coming back
    // did not start its show animation again.
    settle();
    ASSERT_TRUE(middle.IsIdle());

    top->Close();
    EXPECT_EQ(controller().current.get(), &middle);
    EXPECT_EQ(stack(), (std::vector<Dialog*>{base, &middle}));
    EXPECT_EQ(middle.shows, 2) << "brought back with SHOW_PREVIOUS";
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    frames(2);
    EXPECT_TRUE(middle.anim->isInState("Idle")) << "no second show animation";
    EXPECT_FALSE(middle.anim->isTriggerSet("show"));
}

struct ReplaceCase {
    DialogShow middlePolicy;
    bool baseHiddenBeforeReplace;
};

class ReplaceOverTwo : public DialogControllerTest,
                       public ::testing::WithParamInterface<ReplaceCase> {};

// REPLACE_CURRENT works in this order: the middle one is closed, the base becomes current and is
// shown for a moment, then the new one goes over it. So the base stays in the stack and is visible
// even when STACK had hidden it.
TEST_P(ReplaceOverTwo, ClosesTheTopBringsBackTheBaseAndPushesTheNewOneOverIt) {
    Dialog* base = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* middle = show(DialogType::lottery, GetParam().middlePolicy);
    EXPECT_EQ(!base->gameObject().activeSelf(), GetParam().baseHiddenBeforeReplace);
    settle();

    Dialog* replacement = show(DialogType::win, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(stack(), (std::vector<Dialog*>{base, replacement}));
    EXPECT_EQ(controller().current.get(), replacement);
    // This is 25 when the middle one lay over the base and 5 when it was stacked; adding 20 to the
    // base's order would fail the second case.
    EXPECT_EQ(replacement->sortingOrder(), middle->sortingOrder())
        << "takes the closed one's order";
    EXPECT_TRUE(middle->isClosed());
    EXPECT_TRUE(base->gameObject().activeSelf()) << "the base's brief Show makes it visible";
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Policies, ReplaceOverTwo,
                         ::testing::Values(ReplaceCase{DialogShow::OVER_CURRENT, false},
                                           ReplaceCase{DialogShow::STACK, true}));

TEST_F(DialogControllerTest, StackHidesTheCurrentOneUntilTheNewOneCloses) {
    Dialog* base = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* stacked = show(DialogType::lottery, DialogShow::STACK);
    EXPECT_FALSE(base->gameObject().activeSelf());
    EXPECT_FALSE(base->isClosed()) << "hidden, not closed";
    EXPECT_EQ(stacked->sortingOrder(), 5) << "the order of its template";
    EXPECT_EQ(stack(), (std::vector<Dialog*>{base, stacked}));

    stacked->Close();
    EXPECT_EQ(controller().current.get(), base);
    EXPECT_TRUE(base->gameObject().activeSelf());
}

// Unlike the closings above, that of a Loading dialog does not show the one below again, so its
// shows stays 1 and it is current while still inactive.
TEST_F(DialogControllerTest, ClosingALoadingDialogMakesTheOneBelowCurrentWithoutShowingIt) {
    auto& below = showAs<ProbeDialog>(DialogType::starUnlockTip, DialogShow::REPLACE_CURRENT);
    Dialog* loading = show(DialogType::Loading, DialogShow::STACK);
    ASSERT_FALSE(below.gameObject().activeSelf());

    loading->Close();
    EXPECT_EQ(controller().current.get(), &below);
    EXPECT_EQ(below.shows, 1);
    EXPECT_FALSE(below.gameObject().activeSelf()) << "left as it was";
}

TEST_F(DialogControllerTest, ClosingTheLastDialogEndsShowingAtOnceWhileItsHideClipRuns) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    // The dialog is idle by now, so closing plays the hide clip; one that is not idle yet is
    // deactivated at once.
    settle();
    controller().CloseCurrentDialog();
    // The stack is emptied inside the close call, while the object goes inactive only when the
    // clip ends, so an active object does not mean an open dialog.
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_TRUE(controller().dialogs.empty());
    EXPECT_TRUE(pause->gameObject().activeSelf()) << "still hiding";
    settle();
    EXPECT_FALSE(pause->gameObject().activeSelf());
}

// CloseDialog compares the kind with the current dialog only; it does not search the stack.
TEST_F(DialogControllerTest, CloseDialogClosesOnlyTheCurrentOneOfThatKind) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* lottery = show(DialogType::lottery, DialogShow::OVER_CURRENT);

    controller().CloseDialog(DialogType::pause);
    EXPECT_FALSE(pause->isClosed()) << "open, but not on top";
    EXPECT_EQ(stack(), (std::vector<Dialog*>{pause, lottery}));

    controller().CloseDialog(DialogType::lottery);
    EXPECT_TRUE(lottery->isClosed());
    EXPECT_EQ(controller().current.get(), pause);
}

// Close marks and hides the dialog itself, but the controller takes it off the stack only when it
// is current, so pause stays listed while closed.
TEST_F(DialogControllerTest, ClosingADialogThatIsNotCurrentLeavesTheStackAlone) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* lottery = show(DialogType::lottery, DialogShow::OVER_CURRENT);
    pause->Close();
    EXPECT_EQ(stack(), (std::vector<Dialog*>{pause, lottery}));
    EXPECT_EQ(controller().current.get(), lottery);
    EXPECT_FALSE(pause->gameObject().activeSelf()) << "not idle yet: deactivated at once";
}

// Pause goes without a Close and leaves a dead entry below the lottery. Closing the lottery must
// pass over that entry and end with an empty stack, not make a destroyed dialog current.
TEST_F(DialogControllerTest, ADialogDestroyedWhileOpenIsDroppedFromTheStack) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* lottery = show(DialogType::lottery, DialogShow::STACK);
    scene().destroy(&pause->gameObject());
    frames(1);
    lottery->Close();
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_TRUE(controller().dialogs.empty());
}

TEST_F(DialogControllerTest, TemplatesMayBeListedByValueAndBadKindNamesAreLogged) {
    fz::LogCapture log;
    // In nlohmann::json a braced list becomes an object when each element is a pair starting with
    // a string, otherwise an array. The first baseDialogs is therefore an array, where the
    // position is the kind's number, and the second an object keyed by kind name.
    nlohmann::json file = {
        {"objects",
         {{{"name", "ByValue"},
           {"components",
            {{{"type", "DialogController"},
              {"baseDialogs", {nullptr, "game/ui/Popup", "", "game/ui/Still"}}}}}},
          {{"name", "BadName"},
           {"components",
            {{{"type", "DialogController"}, {"baseDialogs", {{"pasue", "game/ui/Popup"}}}},
             {{"type", "ButtonOpenDialog"}, {"dialogType", "nope"}, {"showType", 9}}}}}}}};
    fz::SceneLoader::buildScene(scene(), file, "inline");
    auto& byValue = *scene().find("ByValue")->getComponent<DialogController>();
    // Null and empty entries keep their places, or the kinds after them would shift.
    EXPECT_EQ(byValue.baseDialogs.size(), 4u);
    EXPECT_NE(byValue.GetDialog(DialogType::Loading), nullptr);
    EXPECT_NE(byValue.GetDialog(DialogType::lose), nullptr);
    EXPECT_EQ(byValue.GetDialog(DialogType::shop), nullptr);
    EXPECT_EQ(byValue.GetDialog(DialogType::win), nullptr);

    // The message quotes the JSON value as written, so a text carries its own double quotes and
    // the 9 has none.
    EXPECT_TRUE(log.contains("'\"pasue\"' is not a dialog kind"));
    EXPECT_TRUE(log.contains("'\"nope\"' is not a dialog kind"));
    EXPECT_TRUE(log.contains("'9' is not a dialog display policy"));
    auto* button = scene().find("BadName")->getComponent<ButtonOpenDialog>();
    EXPECT_EQ(button->type, DialogType::shop) << "left at its default";
    EXPECT_EQ(button->showType, DialogShow::REPLACE_CURRENT);
}

struct MissingCase {
    DialogType type;
    const char* logged;
};

class MissingTemplate : public DialogControllerTest,
                        public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTemplate, IsLoggedAndShowsNothing) {
    fz::LogCapture log;
    size_t objects = scene().objectCount();
    EXPECT_EQ(controller().GetDialog(GetParam().type), nullptr);
    controller().ShowDialog(GetParam().type, DialogShow::OVER_CURRENT);
    controller().ShowDialog(static_cast<int>(GetParam().type));
    frames(1);
    EXPECT_TRUE(log.contains(GetParam().logged)) << testing::PrintToString(log.lines());
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_EQ(scene().objectCount(), objects);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

// Two kinds without a template, a number outside the kinds, a template that gives no dialog and is
// logged by its path, and one that loads but has no Dialog on its root.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingTemplate,
    ::testing::Values(MissingCase{DialogType::dailyReward,
                                  "no dialog template for kind dailyReward"},
                      MissingCase{DialogType::adBreaker, "no dialog template for kind adBreaker"},
                      MissingCase{static_cast<DialogType>(-1), "DialogType(-1)"},
                      MissingCase{DialogType::hintDes, "game/ui/Missing"},
                      MissingCase{DialogType::hintGuide, "has no Dialog on its root"}));

TEST_F(DialogControllerTest, TheLastControllerMadeIsTheInstance) {
    auto* second = scene().createObject("More")->addComponent<DialogController>();
    EXPECT_EQ(DialogController::instance.get(), second);
    scene().destroy(&second->gameObject());
    frames(1);
    // The first controller does not take over again, so the instance is null until another
    // controller is made, and isAnyDialogShowing has to cope with that.
    EXPECT_FALSE(DialogController::instance) << "gone with its scene object";
    EXPECT_FALSE(DialogController::isAnyDialogShowing());
}

TEST_F(DialogControllerTest, ButtonOpenDialogOpensItsKindWithItsPolicyAndFrom) {
    Dialog* pause = show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    fz::GameObject* button = scene().find("OpenLottery");
    ASSERT_NE(button, nullptr);
    button->getComponent<ButtonBase>()->click();
    Dialog* lottery = controller().current.get();
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->dialogType, DialogType::lottery);
    EXPECT_EQ(lottery->from, "click");
    EXPECT_EQ(stack(), (std::vector<Dialog*>{pause, lottery}));
    // The button opens over the current dialog: 5 + 20 = 25.
    EXPECT_EQ(lottery->sortingOrder(), 25);
}

}  // namespace
}  // namespace fizzle
