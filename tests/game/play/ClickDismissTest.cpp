/*
 * Taps points of a level scene and checks which object goes, what onDismiss reports, which sounds
 * and tap effects follow and when the hint panel slides in. buildPlanks makes two stacked
 * clickables and a wall, records the reported names in told and clears the audio log, so it has to
 * run before the first tap. From there the tests cover taps that remove something, taps refused by
 * a dialog or a widget, taps filtered by a hint replay, and useless taps that add up to the hint.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/Balloon.h"
#include "game/play/ClickDismiss.h"
#include "game/play/GameController.h"
#include "game/play/UselessClickHint.h"
#include "game/ui/DialogController.h"
#include "tests/game/play/LevelSceneFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

// Stands in for the level's hint replay: replaying, it accepts only `expected`.
class ScriptedHintReplay : public HintReplay {
public:
    bool replaying = true;
    fz::GameObject* expected = nullptr;
    // Names in the order they were asked about, which shows the hits that were passed over as well
    // as the accepted one.
    std::vector<std::string> checked;
    bool inHint() const override { return replaying; }
    bool check(fz::GameObject& clicked) override {
        checked.push_back(clicked.name());
        // Compares addresses, so while expected is null each object is refused.
        return &clicked == expected;
    }
    void onHint() override {}
};

// A clickable that comes back by itself.
class ComesBack : public ClickSelfHandler {
public:
    int clicks = 0;
    void onClick() override { ++clicks; }
};

class ClickDismissTest : public test::LevelSceneTest {
protected:
    // Two overlapping tappable planks and a wall, left of the hero.
    void buildPlanks(std::function<void()> more = nullptr) {
        buildLevel({.content = [this, more] {
            // Both planks have the same place and size, so the order of creation alone decides
            // that upper lies on top.
            lower = addBlock("lower", {-2, -2}, {2, 0.5f});
            upper = addBlock("upper", {-2, -2}, {2, 0.5f});
            // The wall can be hit but not dismissed, so a tap on it is a useless one. Empty space,
            // in contrast, counts nothing.
            wall = addBlock("wall", {2, -4}, {1, 3}, "Untagged");
            if (more) more();
        }});
        taps->onDismiss.add([this](fz::GameObject& obj) { told.push_back(obj.name()); });
        // Drops what was logged while the level was built, because the tests compare the whole
        // list of clips.
        audio->clearEvents();
    }
    // Looks only at the roots of the scene, which is where a tap leaves its effect object.
    int effects() {
        int n = 0;
        for (fz::GameObject* root : scene().roots()) n += root->name() == "TapEffect" ? 1 : 0;
        return n;
    }

    fz::Ref<fz::GameObject> lower, upper, wall;
    std::vector<std::string> told;
};

TEST_F(ClickDismissTest, ATapRemovesOnlyTheTopmostClickableUnderTheFinger) {
    buildPlanks();
    tapWorld({-2, -2});
    EXPECT_FALSE(upper->activeSelf()) << "made later: on top";
    EXPECT_TRUE(lower->activeSelf());
    EXPECT_EQ(told, std::vector<std::string>{"upper"});
    EXPECT_EQ(audio->clips(Kind::Effect), std::vector<std::string>{"redClick"});
    EXPECT_EQ(effects(), 1);

    frames(2);
    tapWorld({-2, -2});
    EXPECT_FALSE(lower->activeSelf()) << "the next tap takes the one below";
    EXPECT_EQ(told, (std::vector<std::string>{"upper", "lower"}));
}

TEST_F(ClickDismissTest, ATouchHeldAcrossFramesDismissesOnce) {
    buildPlanks();
    fz::Vec2 screen = camera->worldToScreen({-2, -2});
    fz::Input::injectPointer(fz::TouchPhase::Began, screen);
    frames(1);
    // The finger stays down, one pixel further on. With upper gone it now rests over lower for ten
    // frames, and lower would go too if a held touch counted as a new tap.
    fz::Input::injectPointer(fz::TouchPhase::Moved, screen + fz::Vec2{1, 0});
    frames(10);
    fz::Input::injectPointer(fz::TouchPhase::Ended, screen);
    frames(2);
    EXPECT_EQ(told, std::vector<std::string>{"upper"});
    EXPECT_TRUE(lower->activeSelf());
}

TEST_F(ClickDismissTest, ABalloonPopsWithTheBalloonSound) {
    buildPlanks([this] { addBlock("balloon", {-2, 4}, {1, 1})->addComponent<Balloon>(); });
    tapWorld({-2, 4});
    EXPECT_EQ(told, std::vector<std::string>{"balloon"});
    EXPECT_EQ(audio->clips(Kind::Effect), std::vector<std::string>{"ballon"});
}

TEST_F(ClickDismissTest, AnObjectThatComesBackTakesTheTapItselfAndIsNotReported) {
    ComesBack* handler = nullptr;
    // The callback captures by reference and runs while the level is built, so handler is set when
    // buildPlanks returns.
    buildPlanks([&] { handler = addBlock("bubble", {-2, 4}, {1, 1})->addComponent<ComesBack>(); });
    tapWorld({-2, 4});
    EXPECT_EQ(handler->clicks, 1);
    EXPECT_TRUE(handler->gameObject().activeSelf());
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(audio->clips(Kind::Effect).empty());
    EXPECT_EQ(effects(), 1) << "the tap effect still plays";
}

enum class Blocker { dialog, widget };

class RefusedTapTest : public ClickDismissTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(RefusedTapTest, TapsAreRefusedAndNotCounted) {
    buildPlanks();
    if (GetParam() == Blocker::dialog) {
        controller->onMenu();
    } else {
        // The result is not needed; the call is there so that the engine has an event system
        // before the widget is tapped.
        engine().system<fz::EventSystem>();
        fz::GameObject* hud = scene().createObject("Buttons");
        hud->addComponent<fz::Canvas>()->setSortingOrder(50);
        fz::GameObject* button = scene().createObject("Pause", &hud->transform());
        // Large enough to lie over both points tapped below.
        button->addComponent<fz::RectTransform>()->setSizeDelta({720, 1280});
        button->addComponent<fz::Image>();
    }
    // Four rounds are more than the three useless taps that bring the hint. Each round taps the
    // planks and the wall, so a tap that got through would show up in told, in the counter or in
    // the panel.
    for (int i = 0; i < 4; ++i) {
        tapWorld({-2, -2});
        tapWorld({2, -4});
        frames(1);
    }
    EXPECT_TRUE(upper->activeSelf());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(taps->uselessClickCount, 0);
    EXPECT_FALSE(hintPanel->showed);
}

INSTANTIATE_TEST_SUITE_P(Blockers, RefusedTapTest,
                         ::testing::Values(Blocker::dialog, Blocker::widget));

TEST_F(ClickDismissTest, DuringAReplayOnlyTheExpectedObjectGoes) {
    ScriptedHintReplay* replay = nullptr;
    buildPlanks(
        [&] { replay = scene().createObject("HintHelper")->addComponent<ScriptedHintReplay>(); });
    // Set only now because lower does not exist until the level is built.
    replay->expected = lower.get();

    tapWorld({-2, -2});
    EXPECT_EQ(replay->checked, (std::vector<std::string>{"upper", "lower"}))
        << "the refused one is passed over for the next hit";
    EXPECT_TRUE(upper->activeSelf());
    EXPECT_FALSE(lower->activeSelf());
    EXPECT_EQ(told, std::vector<std::string>{"lower"});
    EXPECT_EQ(audio->clips(Kind::Effect).size(), 1u);

    // With nothing expected the replay refuses both planks, so the tap ends without a dismissal.
    replay->expected = nullptr;
    frames(2);
    tapWorld({-2, -2});
    EXPECT_TRUE(upper->activeSelf()) << "not the expected tap: it stays";
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(audio->clips(Kind::Effect).size(), 1u) << "and no sound";
}

TEST_F(ClickDismissTest, ThreeUselessTapsWithinTwoSecondsSlideTheHintInOnce) {
    buildPlanks();
    // Read before the first tap, so the slide can be measured from the panel's resting height: out
    // means 2.2 lower.
    float rest = hintPanel->transform().position().y;

    tapWorld({0, -7.5f});  // empty space counts nothing
    EXPECT_EQ(taps->uselessClickCount, 0);
    for (int i = 0; i < 2; ++i) {
        tapWorld({2, -4});
        frames(2);
    }
    EXPECT_EQ(taps->uselessClickCount, 2);
    EXPECT_FALSE(hintPanel->showed);
    tapWorld({2, -4});
    EXPECT_TRUE(hintPanel->showed);

    runSeconds(0.6f);
    EXPECT_NEAR(hintPanel->transform().position().y, rest - 2.2f, 1e-4f);
    tapWorld({2, -4});  // a fourth while it is out changes nothing
    // 0.6 + 1.0 = 1.6 s after the panel came out, which is still within its 2 s.
    runSeconds(1.0f);
    EXPECT_NEAR(hintPanel->transform().position().y, rest - 2.2f, 1e-4f);

    // Brings the total to 2.8 s, enough for the 2 s and the slide back. The fourth tap was made at
    // 0.6 s and stopped counting at 2.6 s, so the counter is at 0 as well.
    runSeconds(1.2f);  // 2 s after it came out it goes back
    EXPECT_NEAR(hintPanel->transform().position().y, rest, 1e-4f);
    EXPECT_FALSE(hintPanel->showed);
    EXPECT_EQ(taps->uselessClickCount, 0) << "each useless tap counts for 2 s";
}

TEST_F(ClickDismissTest, UselessTapsSpreadOverMoreThanTwoSecondsNeverBringTheHint) {
    buildPlanks();
    for (int i = 0; i < 5; ++i) {
        tapWorld({2, -4});
        // When a tap lands, the one before it is 1.1 s old and still counts, while the one before
        // that is 2.2 s old and has lapsed. The counter therefore never gets past 2, one short of
        // the hint.
        runSeconds(1.1f);
    }
    EXPECT_LE(taps->uselessClickCount, 2);
    EXPECT_FALSE(hintPanel->showed);
}

}  // namespace
}  // namespace fizzle
