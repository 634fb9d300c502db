/*
 * Exercises the level solver at two levels. The list of tap sequences is built in process and
 * checked for its size, order and uniqueness, while the search itself runs as a child process of
 * the game binary and is judged by its exit code and printed text. Each win the search prints is
 * then fed back to a headless run of the same level, so a win counts only when the game reaches it
 * too.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Solver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace fizzle::app {
namespace {

using fz::test::runProcess;

// A level the hero wins when its plank goes; a second plank on a ledge is a decoy.
const std::string kFixture = std::string(FIZZLE_TEST_FIXTURES) + "/solver";

TEST(Solver, SequencesTapEachObjectOnceAndNeverGoBackInTime) {
    SolveBounds bounds;
    bounds.maxTaps = 3;
    bounds.firstMoment = 0.5;
    bounds.momentStep = 0.5;
    bounds.lastMoment = 1.5;  // 3 moments
    auto all = Solver::sequences(3, bounds);
    // 1 tap: 3 objects x 3 moments; 2: 6 orders x 6 moment pairs; 3: 6 orders x 10 triples.
    EXPECT_EQ(all.size(), 9u + 36u + 60u);
    // Object and moment pairs in tap order make up the key, so the same taps in another order
    // count as a different sequence.
    std::set<std::vector<std::pair<int, double>>> distinct;
    for (const auto& taps : all) {
        std::set<int> objects;
        std::vector<std::pair<int, double>> key;
        for (size_t i = 0; i < taps.size(); ++i) {
            EXPECT_TRUE(objects.insert(taps[i].object).second) << "an object tapped twice";
            if (i > 0) {
                EXPECT_GE(taps[i].atSeconds, taps[i - 1].atSeconds);
            }
            key.emplace_back(taps[i].object, taps[i].atSeconds);
        }
        EXPECT_TRUE(distinct.insert(key).second) << "a sequence tried twice";
    }
    // The bounds still allow 3 taps, but with 2 objects, each tapped at most once, the last
    // sequence stops at 2.
    EXPECT_EQ(Solver::sequences(2, bounds).back().size(), 2u) << "no more taps than objects";
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Searching from position 0 matches the prefix at the start of the line only, not further
        // in.
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

TEST(Solver, FindsTheOneWayToWinAndEveryWinItPrintsReplays) {
    auto run = runProcess({FIZZLE_BINARY, "--solve", "solver_level", "--overlay-assets", kFixture,
                           "--solve-moments", "0.5:0.5:1", "--jobs", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("2 tappable objects: plank, decoy"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("shortest: 1 tap, 3 stars: plank@0.5\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("all at once: wins with 3 stars"), std::string::npos) << run.out;
    // Moments 0.5 and 1 give 2 x 2 = 4 single taps, and 2 orders x 3 moment pairs = 6 double taps,
    // 10 in all. The 2 that tap just the decoy lose, which leaves 8.
    EXPECT_NE(run.out.find("10 sequences, 8 win"), std::string::npos)
        << "every sequence with the plank wins, none without it\n"
        << run.out;

    auto wins = linesStartingWith(run.out, "win ");
    // Without a win line the loop below would check nothing and still pass.
    ASSERT_FALSE(wins.empty());
    for (const std::string& win : wins) {
        EXPECT_NE(win.find("plank@"), std::string::npos) << win;
        // The taps as the game's own command line takes them, on a fresh run.
        std::vector<std::string> argv{FIZZLE_BINARY,      "--headless", "--scene", "solver_level",
                                      "--overlay-assets", kFixture,     "--report"};
        std::istringstream flags(win.substr(win.find('|') + 1));
        std::string word;
        while (flags >> word) argv.push_back(word);
        // A new data directory for each replay keeps what one run stores from reaching the next.
        fz::test::TempDir data;
        argv.insert(argv.end(), {"--data-dir", data.path().string()});
        auto replay = runProcess(argv);
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_NE(replay.out.find("\"result\":\"win\""), std::string::npos) << win << "\n"
                                                                            << replay.out;
        EXPECT_NE(replay.out.find("\"stars\":3"), std::string::npos) << replay.out;
    }
}

TEST(Solver, RefusesALevelThatDoesNotExist) {
    auto run = runProcess({FIZZLE_BINARY, "--solve", "no_such_level"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no_such_level"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace fizzle::app
