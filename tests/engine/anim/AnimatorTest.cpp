/*
 * Runs animator controllers, given as JSON or loaded as a resource, through an engine that is
 * stepped by hand. The tests set triggers and parameters, advance a counted number of 1/60 s
 * frames, and then read the current state, the channels and the events that fired. Between them
 * they cover the choice of clock, looping, transitions and controllers that do not load. The time
 * scale and the resource root are global settings, so a test sets them before the frames or the
 * scene build that depend on them.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

using nlohmann::json;

// Stands for the scene cover loader: its method is named by the clip's event.
class CoverListener : public Behaviour {
public:
    int fadeOutEnds = 0;
    float alphaAtFadeOutEnd = -1.0f;
    // Reads the channel during the call, so the test can tell whether the clip's last value was
    // already in place when the event fired.
    void onFadeOutEnd() {
        ++fadeOutEnds;
        alphaAtFadeOutEnd = getComponent<Animator>()->channel("alpha");
    }
};

// A full cycle is Idle, FadeOut, Covered, FadeIn and Idle again. The triggers start each fade, and
// "next" leaves it when its 0.5 s are over. Idle and Covered have a single key each, which holds
// alpha at 0 or 1 while they wait. The event sits on the very end of FadeOut, the edge where it
// could be lost to the change of state.
const json kCover = json::parse(R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "tracks": [{"property": "alpha", "keys": [[0, 0]]}]},
    {"name": "FadeOut", "length": 0.5, "next": "Covered",
     "events": [{"time": 0.5, "name": "onFadeOutEnd"}],
     "tracks": [{"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
    {"name": "Covered", "tracks": [{"property": "alpha", "keys": [[0, 1]]}]},
    {"name": "FadeIn", "length": 0.5, "next": "Idle",
     "tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "FadeOut", "trigger": "start"},
    {"from": "Covered", "to": "FadeIn", "trigger": "end"}
  ]
})");

class AnimatorTest : public test::EngineTest {
protected:
    // The fixture is built anew for each test, so this runs many times in one process. The static
    // flag limits the event method's registration to the first time, while the component type is
    // added each time.
    AnimatorTest() {
        ComponentRegistry::global().add<CoverListener>("CoverListener");
        static bool registered = false;
        if (!registered) {
            Animator::registerEventMethod<CoverListener>("onFadeOutEnd",
                                                         &CoverListener::onFadeOutEnd);
            registered = true;
        }
    }
    // The mode is set before the controller, and both before the first frame, so no time passes on
    // the wrong clock.
    Animator* animatorWith(const json& controller, Animator::UpdateMode mode) {
        auto* a = scene().createObject("animated")->addComponent<Animator>();
        a->updateMode = mode;
        a->setController(AnimatorController::fromJson(controller, "test"));
        return a;
    }
};

TEST_F(AnimatorTest, CoverFromASceneFileFadesOutAndCallsBackWhilePaused) {
    json file = {
        {"objects",
         {{{"name", "Cover"},
           {"components",
            {{{"type", "Animator"}, {"updateMode", "UnscaledTime"}, {"controller", kCover}},
             {{"type", "CoverListener"}}}}}}}};
    // The components come from the scene description here, which also tests that "updateMode" is
    // read from its name and that an inline controller object is accepted.
    SceneLoader::buildScene(scene(), file, "cover-test");
    GameObject* cover = scene().find("Cover");
    ASSERT_NE(cover, nullptr);
    auto* animator = cover->getComponent<Animator>();
    auto* listener = cover->getComponent<CoverListener>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->updateMode, Animator::UpdateMode::UnscaledTime);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    Time::timeScale = 0.0f;  // a dialog is open
    animator->setTrigger("start");
    // 15 frames are 0.25 s, half of the 0.5 s clip. Both values come out at exactly half, so the
    // frame that takes the transition already counts towards the new state.
    frames(15);
    EXPECT_TRUE(animator->isInState("FadeOut"));
    EXPECT_NEAR(animator->channel("alpha"), 0.5f, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
    // The 30th frame reaches 0.5 s, where the event fires and "next" leads to Covered within the
    // same frame.
    frames(15);
    EXPECT_EQ(listener->fadeOutEnds, 1);
    EXPECT_EQ(listener->alphaAtFadeOutEnd, 1.0f) << "the event comes at the covered picture";
    EXPECT_EQ(animator->currentStateName(), "Covered");
    // Another 0.5 s in Covered would show an event that fires again after its clip has ended.
    frames(30);
    EXPECT_EQ(listener->fadeOutEnds, 1) << "once per pass of the clip";
    EXPECT_FALSE(animator->isTriggerSet("start")) << "the transition consumed it";

    animator->setTrigger("end");
    // FadeIn lasts 30 frames, and one more leaves room for rounding in the summed frame times.
    frames(31);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->channel("alpha"), 0.0f);
}

TEST_F(AnimatorTest, NormalModeStandsStillAtTimeScaleZero) {
    Animator* a = animatorWith(kCover, Animator::UpdateMode::Normal);
    Time::timeScale = 0.0f;
    a->setTrigger("start");
    // The trigger is taken even though no time passes: the state changes, but its clock stays at 0
    // until the scale goes back to 1.
    frames(60);
    EXPECT_TRUE(a->isInState("FadeOut"));
    EXPECT_EQ(a->stateTime(), 0.0f);
    Time::timeScale = 1.0f;
    frames(31);
    EXPECT_TRUE(a->isInState("Covered"));
}

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerPass) {
    Animator* a = animatorWith(json::parse(R"({"states": [{"name": "Spin", "length": 1,
        "loop": true, "events": [{"time": 0, "name": "begin"}, {"time": 0.25, "name": "quarter"},
        {"time": 1, "name": "end"}]}]})"),
                               Animator::UpdateMode::Normal);
    // Counted by name, so an event that is skipped and one that fires twice both show up in the
    // comparison.
    std::map<std::string, int> heard;
    a->setEventHandler([&](const std::string& name) { ++heard[name]; });
    // Frames that end exactly on event times: passes begin at 0, 1 and 2.
    for (int i = 0; i < 10; ++i) engine().step(0.25f);
    // Ten steps of 0.25 s make 2.5 s. "begin" is due at 0, 1 and 2, "quarter" at 0.25, 1.25 and
    // 2.25, and "end" at 1 and 2 only. A step that lands on a pass boundary must fire the end of
    // one pass and the beginning of the next, each once.
    EXPECT_EQ(heard, (std::map<std::string, int>{{"begin", 3}, {"quarter", 3}, {"end", 2}}));
    // Whole passes are counted in, so the value goes on past 1 in a looping clip.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 2.5f);
}

TEST_F(AnimatorTest, TransitionsFollowTriggersAndConditions) {
    Animator* a = animatorWith(json::parse(R"({"defaultState": "Idle", "states": [
        {"name": "Idle"}, {"name": "Walk", "loop": true, "length": 1},
        {"name": "Hit", "length": 0.1, "next": "Idle"}],
      "transitions": [
        {"from": "any", "to": "Hit", "trigger": "hit"},
        {"from": "Idle", "to": "Walk",
         "conditions": [{"parameter": "Forward", "op": ">", "value": 0.1}]},
        {"from": "Walk", "to": "Idle",
         "conditions": [{"parameter": "Forward", "op": "<", "value": 0.1}]}]})"),
                               Animator::UpdateMode::Normal);
    a->setFloat("Forward", 0.5f);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Walk");
    a->setTrigger("hit");
    a->resetTrigger("hit");
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Walk") << "a reset trigger is gone";
    a->setTrigger("hit");
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Hit");
    // Lowered while Hit plays. At 0.5 the condition from Idle would hold again, and the animator
    // could move on to Walk before the check.
    a->setFloat("Forward", 0.0f);
    frames(6);
    EXPECT_EQ(a->currentStateName(), "Idle") << "the clip's end leads on";
    // The state changes within the call, without a frame. Forward is still 0, below the 0.1 limit,
    // so the next frame leads from Walk back to Idle.
    EXPECT_TRUE(a->play("Walk"));
    EXPECT_TRUE(a->isInState("Walk"));
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    LogCapture log;
    // An unknown state is reported by the return value and in the log.
    EXPECT_FALSE(a->play("Run"));
    EXPECT_TRUE(log.contains("no state 'Run'"));
}

TEST_F(AnimatorTest, ControllerFromAResourceScalesInAndBadOnesAreLogged) {
    test::TempDir dir;
    ASSERT_TRUE(files::createDirectories(dir.path() / "Animators"));
    ASSERT_TRUE(files::writeAllText(dir.path() / "Animators" / "Popup.json", R"({
      "defaultState": "Idle",
      "states": [{"name": "Idle"},
                 {"name": "Show", "length": 0.3, "next": "Idle",
                  "tracks": [{"property": "scale", "keys": [[0, 0], [0.3, 1]]}]}],
      "transitions": [{"from": "Idle", "to": "Show", "trigger": "show"}]})"));
    // Valid JSON whose "next" names a state that is not in the list, so it is the controller that
    // is refused and not the parsing.
    files::writeAllText(dir.path() / "Animators" / "Broken.json",
                        R"({"states": [{"name": "A", "next": "Nowhere"}]})");
    // Must come before the scene is built, because the controller names below are looked up under
    // this root, without their ".json" ending.
    Resources::setRoot(dir.path());
    json file = {
        {"objects",
         {{{"name", "Dialog"},
           {"components", {{{"type", "Animator"}, {"controller", "Animators/Popup"}}}}},
          {{"name", "Bad"},
           {"components", {{{"type", "Animator"}, {"controller", "Animators/Broken"}}}}}}}};
    // Opened before the build, since the message is logged while the scene loads.
    LogCapture log;
    SceneLoader::buildScene(scene(), file, "popup-test");
    EXPECT_TRUE(log.contains("\"next\" names no state: 'Nowhere'"));
    Animator* bad = scene().find("Bad")->getComponent<Animator>();
    // The component itself is still created, just without a controller, and its state name is
    // empty.
    EXPECT_EQ(bad->controller(), nullptr);
    EXPECT_EQ(bad->currentStateName(), "");

    Animator* popup = scene().find("Dialog")->getComponent<Animator>();
    EXPECT_FLOAT_EQ(popup->stateLength("Show"), 0.3f);
    popup->setTrigger("show");
    // 9 frames are 0.15 s, half of the 0.3 s clip, so the scale stands midway between 0 and 1.
    frames(9);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-4f);
    frames(9);
    EXPECT_TRUE(popup->isInState("Idle"));
    // Idle has no scale track, so the last value of Show has to stay in place.
    EXPECT_EQ(popup->transform().localScale(), Vec2(1, 1));
}

}  // namespace
}  // namespace fz
