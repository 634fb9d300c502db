/*
 * Checks what taps and drags leave behind while recording is on: the list in memory, the JSON file
 * and the log lines. The fixture switches recording on after the base constructor has cleared the
 * flags, so it holds from the first load. Expected times come from lastTapTime, the frame of the
 * press. One test also replays its own recording to show that the file solves the level.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "game/hints/HintHelper.h"
#include "tests/game/hints/HintLevel.h"

namespace fizzle::test {
namespace {

class HintRecorderTest : public HintLevelTest {
protected:
    HintRecorderTest() { HintHelper::recordingEnabled = true; }

    std::filesystem::path fileOf(const std::string& scene) const {
        return root() / "Hints" / "Release" / "box" / (scene + ".json");
    }
    // Gives nullopt for a missing file as well as for text that does not parse, so comparing with
    // an expected list fails in both cases.
    std::optional<HintBeanList> written(const std::string& scene) const {
        auto text = fz::files::readAllText(fileOf(scene));
        return text ? HintBeanList::parse(*text) : std::nullopt;
    }
    // Taps an object and gives the game time of that tap.
    float tapAt(const std::string& name) {
        tap(name);
        return lastTapTime;
    }
};

TEST_F(HintRecorderTest, RecordsADragAtItsPressWhereItWasLetGo) {
    load("box_1");
    runUntil(0.3);
    float first = tapAt("upper");
    // The finger ends half a unit above the level track, so the slider should stop at (-1.2, 0).
    // The second drag starts there and covers only 0.2 units.
    dragWorld({-3, 0}, {-1.2f, 0.5f});
    // Saved now because the next dragWorld() overwrites lastTapTime.
    float pressed = lastTapTime;
    dragWorld({-1.2f, 0}, {-1.4f, 0});  // no drag: it removes the slider and records nothing

    std::optional<HintBeanList> file = written("box_1");
    ASSERT_TRUE(file);
    const std::vector<HintBean>& steps = file->hints;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], (HintBean{first, 1, -1, {}}));
    EXPECT_EQ(steps[1].time, pressed);
    EXPECT_EQ(steps[1].index, -1);
    ASSERT_TRUE(steps[1].drag);
    EXPECT_EQ(steps[1].drag->index, 0);
    EXPECT_NEAR(steps[1].drag->to.x, -1.2f, 1e-4f) << "on the track, below the finger";
    EXPECT_NEAR(steps[1].drag->to.y, 0.0f, 1e-4f);
    EXPECT_FALSE(active("slider"));
}

TEST_F(HintRecorderTest, RecordsEachTapAndTheReplayReadsBackTheSameTaps) {
    load("box_1");
    fz::LogCapture log;
    runUntil(0.3);
    float first = tapAt("upper");
    tap("ball");  // not clickable: not a step
    runUntil(0.8);
    float second = tapAt("lower");

    // "lower" keeps index 2 although "upper" has already been tapped away: the indices belong to
    // the level as loaded.
    const HintBeanList recorded{{{first, 1, -1, {}}, {second, 2, -1, {}}}};
    ASSERT_TRUE(hints->hintList);
    EXPECT_EQ(*hints->hintList, recorded);
    // The first tap of the scene replaced the level's file; every tap rewrote it whole.
    EXPECT_EQ(written("box_1"), recorded);
    EXPECT_TRUE(log.contains("Object Click index is 1"));
    EXPECT_TRUE(log.contains(fmt::format("Object Click Time is {}", first)));
    EXPECT_TRUE(log.contains(fmt::format("hint step 2:{}", second)));
    // An ordinary tap still logs the failed balloon lookup; a balloon tap logs the failed object
    // lookup instead.
    EXPECT_TRUE(log.contains("查找balloon出错!"));

    // Recording goes off first, so the replay is judged by the file the taps above produced.
    HintHelper::recordingEnabled = false;
    HintHelper::autoplay = true;
    load("box_1", true);
    ASSERT_TRUE(hints->hintObj);
    EXPECT_EQ((*hints->hintObj)[0].get(), object("upper"));
    EXPECT_EQ((*hints->hintObj)[1].get(), object("lower"));
    runUntil(4.0);
    EXPECT_TRUE(won);
}

TEST_F(HintRecorderTest, ATapOnAGeneratedBalloonNamesItsGenerator) {
    load("box_2");
    fz::GameObject* balloon = makeBalloon({-3.0f, 0.0f});
    // The test generator does nothing by itself, so the event is raised by hand. It ties the
    // balloon to generator 0, and the step then carries -1 as its object index.
    hints->onGenBalloon(*object("generator"), *balloon);
    fz::LogCapture log;
    float at = tapAt("balloon");
    EXPECT_EQ(written("box_2"), (HintBeanList{{{at, -1, 0, {}}}}));
    EXPECT_TRUE(log.contains("查找对象出错!"));
}

TEST_F(HintRecorderTest, AFailedWriteKeepsTheStepsForTheNextTap) {
    // A plain file cannot hold subfolders, so every write below it fails.
    std::ofstream(root() / "blocked") << "a file where the folder should be";
    HintHelper::setRecordRoot(root() / "blocked");
    load("box_2");
    fz::LogCapture log;
    float first = tapAt("decoy");
    EXPECT_TRUE(log.contains("not written; the next recorded tap writes it again"));
    EXPECT_FALSE(fz::files::exists(fileOf("box_2")));

    HintHelper::setRecordRoot(root());
    float second = tapAt("upper");
    // Both steps are in the file, so the first one stayed in memory after its failed write.
    EXPECT_EQ(written("box_2"), (HintBeanList{{{first, 0, -1, {}}, {second, 1, -1, {}}}}));
}

TEST_F(HintRecorderTest, NothingIsRecordedWhileRecordingIsOff) {
    HintHelper::recordingEnabled = false;
    load("box_2");
    tap("decoy");
    EXPECT_FALSE(active("decoy"));
    // The list stays unset, not merely empty.
    EXPECT_FALSE(hints->hintList);
    EXPECT_FALSE(fz::files::exists(fileOf("box_2")));
}

}  // namespace
}  // namespace fizzle::test
