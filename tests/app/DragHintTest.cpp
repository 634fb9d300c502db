/*
 * Runs the game binary on a private copy of a level folder. In the first test one run plays a
 * scripted drag and writes a hint file, and a second run replays it with no drag of its own. That
 * file is the only link between the two, since each run gets a new data folder, so recording has
 * to come first. The second test plays a shorter drag and expects no win.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

// A level won only by dragging: the hero stands on a slider over the water. Its drag is
// recorded as a hint step by the game binary, and the replay of that step wins again.
namespace fizzle {
namespace {

namespace fs = std::filesystem;

// The false turns off exceptions while parsing: text that is not JSON comes back as a discarded
// value.
nlohmann::json lastJsonLine(const std::string& text) {
    return nlohmann::json::parse(fz::test::lastLine(text), nullptr, false);
}

class DragHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Recording writes into the overlay: a private copy of the fixture.
        fs::copy(fs::path(FIZZLE_TEST_FIXTURES) / "drag", level.path(),
                 fs::copy_options::recursive);
    }
    // The data folder is local to the call, so no preferences or progress reach the next run; only
    // the overlay in level is shared.
    fz::test::ProcessResult play(std::vector<std::string> extra) {
        fz::test::TempDir data;
        std::vector<std::string> argv = {FIZZLE_BINARY,
                                         "--headless",
                                         "--scene",
                                         "drag_1",
                                         "--report",
                                         "--overlay-assets",
                                         level.path().string(),
                                         "--data-dir",
                                         data.path().string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return fz::test::runProcess(argv);
    }
    fs::path hintFile() const { return level.path() / "Hints/Release/drag/drag_1.json"; }

    fz::test::TempDir level;
};

TEST_F(DragHintTest, ARecordedDragReplaysAndWinsAgain) {
    // The press comes at 0.8 s and the release half a second later, at 1.3 s.
    auto recorded = play({"--drag", "0,0.1>3.5,0.1@0.8+0.5", "--record-hint"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_EQ(lastJsonLine(recorded.out).value("result", ""), "win") << recorded.out;

    std::ifstream in(hintFile());
    auto hint = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(hint.is_object()) << "no hint file written at " << hintFile();
    // One drag must give one step; the checks below read only the first.
    ASSERT_EQ(hint["hints"].size(), 1u) << hint.dump();
    const auto& step = hint["hints"][0];
    // The margin leaves room for a press that lands on a frame near 0.8 s.
    EXPECT_NEAR(step["time"].get<double>(), 0.8, 0.05) << "the time of the press";
    EXPECT_EQ(step["drag"]["index"], 0);
    EXPECT_NEAR(step["drag"]["to"][0].get<double>(), 3.5, 1e-3) << "where it was let go";
    EXPECT_NEAR(step["drag"]["to"][1].get<double>(), 0.1, 1e-3);

    auto replayed = play({"--autoplay-hint"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    auto report = lastJsonLine(replayed.out);
    EXPECT_EQ(report.value("result", ""), "win") << replayed.err;
    EXPECT_EQ(report.value("stars", 0), 3);
    // The log line shows that the win came from the replayed drag.
    EXPECT_NE(replayed.err.find("autoplay: step 0 drags"), std::string::npos) << replayed.err;
}

TEST_F(DragHintTest, ADragThatStopsShortDoesNotWin) {
    // Stops at 0.6 instead of 3.5. The release at 1.3 s leaves 2.7 s for a win to show before the
    // limit.
    auto run = play({"--drag", "0,0.1>0.6,0.1@0.8+0.5", "--seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(lastJsonLine(run.out).value("result", ""), "win") << "the hero still stands";
}

}  // namespace
}  // namespace fizzle
