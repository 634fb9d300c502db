/*
 * Plays hint files against the test level and checks the freeze, the hand, the mask and which taps
 * get through. A test usually writes or takes a hint file, loads the scene in hint mode, runs to a
 * step's time and answers the step with a touch; the game stands still from when the step is due
 * until its object is tapped or dragged. With autoplay on, the helper answers the steps itself.
 * Hint files that do not fit must leave a normal attempt behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "game/hints/HintHelper.h"
#include "game/levels/LevelManager.h"
#include "tests/game/hints/HintLevel.h"

namespace fizzle::test {
namespace {

std::vector<std::string> names(const std::vector<fz::Ref<fz::GameObject>>& objects) {
    std::vector<std::string> found;
    // An emptied ref becomes "(none)" and keeps its place, so a lost object shows up in a
    // comparison instead of shifting the names after it.
    for (const auto& object : objects) found.push_back(object ? object->name() : "(none)");
    return found;
}

class HintReplayTest : public HintLevelTest {
protected:
    // Runs until a step due at `seconds` has had its frame.
    void reachStep(double seconds) {
        runUntil(seconds);
        // runUntil() may stop up to 1e-6 short of the time, so one more frame makes sure the
        // helper sees the step as due.
        frames(1);
    }
    fz::Vec2 handAt() const { return hand->transform().position(); }
    fz::Vec2 positionOf(const std::string& name) const {
        return object(name)->transform().position();
    }
};

TEST_F(HintReplayTest, TheListsCountTheLevelContentInTreeOrder) {
    load("box_1");
    // Man and Water are left out with their children; the inactive box keeps its place.
    EXPECT_EQ(names(hints->clickableObjs),
              (std::vector<std::string>{"decoy", "upper", "lower", "late"}));
    ASSERT_EQ(hints->genBalloonObjs.size(), 1u);
    EXPECT_EQ(hints->genBalloonObjs[0]->gameObject().name(), "generator");
    // The list has a slot for the generator before any balloon exists; the balloon later goes into
    // the slot with its generator's index.
    EXPECT_EQ(hints->genedBalloonObjs.size(), 1u);
    EXPECT_FALSE(hints->isInHint);
}

TEST_F(HintReplayTest, EachStepFreezesTheGameUntilItsObjectIsTapped) {
    load("box_1", true);
    EXPECT_TRUE(hints->isInHint);
    // The request is used up by the load, so it cannot turn a later load into a replay.
    EXPECT_FALSE(HintHelper::reloadFromHintClick);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(names(*hints->hintObj), (std::vector<std::string>{"upper", "lower"}));

    runUntil(0.45);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(hand->activeSelf());

    reachStep(0.5);
    ASSERT_TRUE(frozen());
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(handAt(), positionOf("upper"));
    // Exact equality is right below: at time scale zero neither the clock nor the ball may move at
    // all, however many frames run.
    double stoppedAt = fz::Time::timeSinceLevelLoad();
    fz::Vec2 ballAt = positionOf("ball");
    frames(30);
    EXPECT_EQ(fz::Time::timeSinceLevelLoad(), stoppedAt);
    EXPECT_EQ(positionOf("ball"), ballAt);

    // Only the hinted object takes the tap; the hand stays put.
    tap("decoy");
    tap("lower");
    EXPECT_TRUE(active("decoy"));
    EXPECT_TRUE(active("lower"));
    EXPECT_TRUE(frozen());
    EXPECT_EQ(handAt(), positionOf("upper"));

    tap("upper");
    EXPECT_FALSE(active("upper"));
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(hand->activeSelf());
    // The index counts finished steps, so it now points at "lower", the second entry.
    EXPECT_EQ(hints->hintIndex, 1);

    // Between steps time runs and nothing may be tapped away.
    tap("lower");
    EXPECT_TRUE(active("lower"));
    EXPECT_FALSE(frozen());

    reachStep(1.0);
    ASSERT_TRUE(frozen());
    EXPECT_EQ(handAt(), positionOf("lower"));
    tap("lower");
    EXPECT_FALSE(active("lower"));
    EXPECT_FALSE(frozen());

    runUntil(3.0);
    EXPECT_TRUE(won);
    // The replay is over, but the attempt stays in hint mode.
    tap("decoy");
    EXPECT_TRUE(active("decoy"));
    EXPECT_TRUE(hints->isInHint);
    EXPECT_TRUE(mask->activeSelf());
}

TEST_F(HintReplayTest, ADragStepWaitsForItsObjectToBeDraggedToItsPoint) {
    // The step names neither a clickable nor a generator; its drag index 0 counts in the separate
    // list of movables. The target (-1.5, 0) lies on the slider's track from -3 to -1.
    writeHint("box_1", R"({"hints": [{"time": 0.5, "index": -1, "indexBalloonGen": -1,
                                      "drag": {"index": 0, "to": [-1.5, 0]}}]})");
    load("box_1", true);
    EXPECT_EQ(names(hints->movableObjs), (std::vector<std::string>{"slider"}));
    reachStep(0.5);
    ASSERT_TRUE(frozen());
    fz::Vec2 handBefore = handAt();
    // Game time is stopped here, yet the hand has to move, so its sweep must not depend on the
    // scaled clock.
    frames(20);
    EXPECT_NE(handAt(), handBefore) << "the hand sweeps along the drag";
    EXPECT_NEAR(handAt().y, 0.0f, 1e-4f);

    tap("slider");
    EXPECT_TRUE(active("slider")) << "a press without a drag removes nothing in a replay";
    // Released at -2.4, which is 0.9 short of the step's point at -1.5.
    dragWorld({-3, 0}, {-2.4f, 0});
    EXPECT_TRUE(frozen()) << "let go too far from the step's point";
    // The press starts from the slider's current position. Resting at -2.4 with a width of 1, it
    // would cover -2.9 to -1.9, and a press at -3 would miss it.
    dragWorld(positionOf("slider"), {-1.5f, 0});
    EXPECT_NEAR(positionOf("slider").x, -1.5f, 1e-4f);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(HintReplayTest, AutoplayDragsADragStep) {
    writeHint("box_1", R"({"hints": [{"time": 0.5, "index": -1, "indexBalloonGen": -1,
                                      "drag": {"index": 0, "to": [-1.5, 0]}}]})");
    HintHelper::autoplay = true;
    load("box_1", true);
    runUntil(1.0);
    EXPECT_NEAR(positionOf("slider").x, -1.5f, 0.05f);
    // Shows that the step was completed, not just that the slider moved.
    EXPECT_EQ(hints->hintIndex, 1);
}

TEST_F(HintReplayTest, AutoplayWinsTheLevelByItsHint) {
    // A control run without a hint, as long as the one below; otherwise a win there would prove
    // nothing about the hint.
    load("box_1");
    runUntil(4.0);
    ASSERT_FALSE(won) << "the level must not solve itself";

    HintHelper::autoplay = true;
    load("box_1", true);
    runUntil(4.0);
    EXPECT_TRUE(won);
    EXPECT_FALSE(active("upper"));
    EXPECT_FALSE(active("lower"));
    EXPECT_TRUE(active("decoy"));
    EXPECT_EQ(hints->hintIndex, 2);
    EXPECT_FALSE(frozen());
}

TEST_F(HintReplayTest, OnHintReloadsTheLevelAsAReplayOnce) {
    load("box_1");
    hints->onHint();
    EXPECT_TRUE(HintHelper::reloadFromHintClick);
    // The reload happens in this frame. build() runs again and points the fixture's refs at new
    // objects, so a raw pointer taken earlier must not be used after it.
    frames(1);
    ASSERT_TRUE(hints);
    EXPECT_TRUE(hints->isInHint);
    EXPECT_FALSE(HintHelper::reloadFromHintClick);

    // Any other way back into the level is a normal attempt.
    LevelManager::playGame();
    frames(1);
    ASSERT_TRUE(hints);
    EXPECT_FALSE(hints->isInHint);
    // The fixture's hint has a step at 0.5, so staying unfrozen past it shows that no replay is
    // running.
    reachStep(0.5);
    EXPECT_FALSE(frozen());
}

TEST_F(HintReplayTest, StepsDueTogetherShowOneAtATimeInFileOrder) {
    struct Case {
        const char* what;
        const char* file;
        double due;  // when the first step in file order comes due
    };
    const Case cases[] = {
        {"same time", R"({"hints": [{"time": 0.5, "index": 1}, {"time": 0.5, "index": 2}]})", 0.5},
        {"later step first", R"({"hints": [{"time": 1.0, "index": 1}, {"time": 0.5, "index": 2}]})",
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeHint("box_2", c.file);
        load("box_2", true);
        // In the second case this stops at 0.9, when the step due at 0.5 is already late. The game
        // must still run, because that step waits behind the first one in the file.
        runUntil(c.due - 0.1);
        EXPECT_FALSE(frozen());
        reachStep(c.due);
        ASSERT_TRUE(frozen());
        EXPECT_EQ(handAt(), positionOf("upper"));
        // "lower" is due as well, but only the step being shown accepts a tap.
        tap("lower");
        EXPECT_TRUE(active("lower"));

        // The step already due shows at once: the game stays frozen.
        tap("upper");
        EXPECT_TRUE(frozen());
        EXPECT_TRUE(hand->activeSelf());
        EXPECT_EQ(handAt(), positionOf("lower"));
        tap("lower");
        EXPECT_FALSE(active("lower"));
        EXPECT_FALSE(frozen());
        EXPECT_FALSE(hand->activeSelf());
    }
}

TEST_F(HintReplayTest, AnEmptyHintRefusesEveryTap) {
    // An empty list is a valid hint, unlike a missing file: the replay starts, and with no step to
    // allow a tap it refuses them all.
    writeHint("box_2", R"({"hints": []})");
    load("box_2", true);
    EXPECT_TRUE(hints->isInHint);
    EXPECT_TRUE(mask->activeSelf());
    runUntil(1.0);
    tap("decoy");
    tap("upper");
    EXPECT_TRUE(active("decoy"));
    EXPECT_TRUE(active("upper"));
    EXPECT_FALSE(frozen());
}

TEST_F(HintReplayTest, AStepWhoseObjectIsGoneEndsTheReplay) {
    load("box_1", true);
    reachStep(0.5);
    tap("upper");
    // Removed between the steps, while the replay still holds it as its next object.
    scene().destroy(object("lower"));
    fz::LogCapture log;
    reachStep(1.0);
    // Steps are numbered from zero in the log, so step 1 is "lower".
    EXPECT_TRUE(log.contains("the object of step 1 is gone")) << log.lines().size();
    EXPECT_FALSE(frozen());
    // A replay that runs to its end stays in hint mode; one that loses an object leaves it, so the
    // player can tap freely again.
    EXPECT_FALSE(hints->isInHint);
    EXPECT_FALSE(hand->activeSelf());
    tap("decoy");
    EXPECT_FALSE(active("decoy"));
}

TEST_F(HintReplayTest, AGeneratedBalloonTakesItsGeneratorsPlace) {
    writeHint("box_2", R"({"hints": [{"time": 0.5, "index": -1, "indexBalloonGen": 0}]})");
    load("box_2", true);
    fz::GameObject* generator = object("generator");
    // Until a balloon exists, the generator itself stands in the step's place and the hand points
    // at it.
    EXPECT_EQ(names(*hints->hintObj), (std::vector<std::string>{"generator"}));

    reachStep(0.5);
    ASSERT_TRUE(frozen());
    EXPECT_EQ(handAt(), positionOf("generator"));

    // The generator's event, then it goes, as a generator does.
    fz::GameObject* balloon = makeBalloon({-3.0f, 0.0f});
    hints->onGenBalloon(*generator, *balloon);
    // The event has to come first: it hands the step over to the balloon, and a step whose object
    // is gone would end the replay.
    scene().destroy(generator);
    frames(1);
    EXPECT_EQ(names(*hints->hintObj), (std::vector<std::string>{"balloon"}));
    EXPECT_EQ(hints->genedBalloonObjs[0].get(), balloon);
    EXPECT_FALSE(hints->genBalloonObjs[0]);
    EXPECT_EQ(handAt(), balloon->transform().position());

    tap("balloon");
    // The tap switches the balloon off without destroying it, so the raw pointer can still be
    // read.
    EXPECT_FALSE(balloon->activeSelf());
    EXPECT_FALSE(frozen());
}

TEST_F(HintReplayTest, HintFilesThatDoNotFitPlayAsANormalAttempt) {
    struct Case {
        const char* what;
        const char* file;  // null: no file
        const char* logged;
    };
    // The level has four clickables, 0 to 3, and one generator, 0, so the indices 4 and 1 are the
    // first ones out of range.
    const Case cases[] = {
        {"missing", nullptr, "no hint file Hints/Release/box/box_3"},
        {"not JSON", R"({"hints": [)", "is unreadable (not valid JSON)"},
        {"wrong type", R"({"hints": [{"time": 0.5, "index": "1"}]})", "is unreadable (step 0"},
        {"index beyond", R"({"hints": [{"time": 0.5, "index": 4}]})", "names clickable 4 of 4"},
        {"generator beyond", R"({"hints": [{"time": 0.5, "index": -1, "indexBalloonGen": 1}]})",
         "names balloon generator 1 of 1"},
        {"no object", R"({"hints": [{"time": 0.5, "index": -1, "indexBalloonGen": -1}]})",
         "step 0 names no object"},
        {"negative time", R"({"hints": [{"time": -1, "index": 0}]})", "negative time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the previous case; std::filesystem::remove() just returns false if
        // there is none.
        std::filesystem::remove(root() / "Hints/Release/box/box_3.json");
        if (c.file) writeHint("box_3", c.file);
        // The capture starts before the load because the hint file is read and judged during it.
        fz::LogCapture log;
        load("box_3", true);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(hints->isInHint);
        EXPECT_FALSE(hints->hintObj);
        EXPECT_FALSE(mask->activeSelf());
        // The request is spent even though no replay came of it, so the next load is not affected.
        EXPECT_FALSE(HintHelper::reloadFromHintClick);
        reachStep(1.0);
        EXPECT_FALSE(frozen());
        tap("decoy");
        EXPECT_FALSE(active("decoy"));
    }
}

}  // namespace
}  // namespace fizzle::test
