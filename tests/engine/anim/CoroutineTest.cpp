/*
 * Drives C++20 coroutines that belong to a behaviour and checks when they resume, when they stop
 * and when their frames are freed. Each runner writes notes of the form "what@frame" into a
 * journal, and a local object in most routines counts the frames freed. A routine runs up to its
 * first wait inside the call that starts it, and goes on as the test steps the engine in 1/60 s
 * frames. The journals belong to the fixture, so they can still be read after a test has destroyed
 * the runner.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/anim/Coroutine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// What a runner's routines did, kept by the test so that it outlives a destroyed runner.
struct Journal {
    std::vector<std::string> log;
    int freed = 0;  // routine frames freed, seen through a local of each
};

// As a local of a coroutine it is destroyed with the coroutine's frame, whether the body ran to
// its end or was dropped at a wait. It is built only once the body starts, so a routine that never
// ran adds nothing.
struct FrameProbe {
    int* freed;
    ~FrameProbe() { ++*freed; }
};

// Keeps only references to its journal. The counters must not be members, because some tests
// destroy the runner and read them afterwards.
class Runner : public Behaviour {
public:
    explicit Runner(Journal& j) : journal(j), log(j.log), freed(j.freed) {}
    Journal& journal;
    std::vector<std::string>& log;
    int& freed;

    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::frameCount()));
    }

    // One wait of each timed kind in a row. The frame numbers in the notes show how long each of
    // them took.
    Routine waits() {
        note("begin");
        co_await NextFrame{};
        note("next");
        co_await WaitForSeconds{0.1f};
        note("scaled");
        co_await WaitForSecondsRealtime{0.1f};
        note("real");
    }
    // Never ends by itself, so its frame is freed only when something stops it.
    Routine forever() {
        FrameProbe probe{&freed};
        for (;;) {
            co_await NextFrame{};
            note("tick");
        }
    }
    Routine inner() {
        FrameProbe probe{&freed};
        note("inner");
        co_await WaitForSecondsRealtime{0.05f};
        note("inner done");
    }
    // Holds two frames while the inner routine runs, its own and the nested one. Stopping it in
    // that time must free both.
    Routine outer() {
        FrameProbe probe{&freed};
        co_await inner();
        note("outer");
        co_await WaitUntil{[this] { return gate; }};
        note("gate");
    }
    // The code after the deactivation still runs, up to the next wait. There the routine ends, and
    // "never" must not reach the log.
    Routine switchesItselfOff() {
        FrameProbe probe{&freed};
        gameObject().setActive(false);
        note("after deactivation");
        co_await NextFrame{};
        note("never");
    }
    bool gate = false;
};

// First base, so that the journals outlive the engine and the routines it frees last.
struct Journals {
    // A deque leaves its elements in place when it grows at the end. The runners hold references
    // to them, which a growing vector would break.
    std::deque<Journal> journals;
};

class CoroutineTest : private Journals, public test::EngineTest {
protected:
    Runner* runner() {
        return scene().createObject("runner")->addComponent<Runner>(journals.emplace_back());
    }
};

TEST_F(CoroutineTest, FirstSegmentRunsAtStartThenWaitsResumeAfterUpdate) {
    Runner* r = runner();
    CoroutineHandle handle = startCoroutine(*r, r->waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0"}));
    EXPECT_TRUE(handle.isRunning());
    // The next frame is 1, and each 0.1 s wait takes 6 frames, which gives 7 and 13.
    frames(1 + 6 + 6);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0", "next@1", "scaled@7", "real@13"}));
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(CoroutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealOnesDoNot) {
    Runner* scaled = runner();
    Runner* real = runner();
    Time::timeScale = 0.0f;
    // The runner is passed as a parameter because a coroutine copies its parameters into its
    // frame. A capture would stay in the lambda object, which would then have to outlive the
    // routine.
    auto waitScaled = [](Runner* r) -> Routine {
        co_await WaitForSeconds{0.1f};
        r->note("scaled");
    };
    auto waitReal = [](Runner* r) -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        r->note("real");
    };
    startCoroutine(*scaled, waitScaled(scaled));
    startCoroutine(*real, waitReal(real));
    frames(30);
    EXPECT_TRUE(scaled->log.empty());
    EXPECT_EQ(real->log, (std::vector<std::string>{"real@6"}));
    Time::timeScale = 1.0f;
    frames(6);
    // The 30 frames at scale 0 count for nothing, and 6 more make up the 0.1 s, hence frame 36.
    EXPECT_EQ(scaled->log, (std::vector<std::string>{"scaled@36"}));
}

TEST_F(CoroutineTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
    Runner* r = runner();
    startCoroutine(*r, r->outer());
    // 0.05 s are 3 frames, and the caller goes on in the very frame in which the inner routine
    // ends.
    frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner@0", "inner done@3", "outer@3"}));
    EXPECT_EQ(r->freed, 1) << "the inner frame is freed when it ends";
    frames(5);
    EXPECT_EQ(r->log.size(), 3u) << "waits for its condition";
    r->gate = true;
    frames(1);
    EXPECT_EQ(r->log.back(), "gate@9");
    EXPECT_EQ(r->freed, 2);
}

// How a routine's owner stops running, and whether it comes back afterwards.
struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas given below cannot capture and get all they need as
    // arguments.
    void (*stop)(Scene&, Runner&);
    bool atOnce;         // frames freed by the call itself, not at the end of the frame
    bool ownerSurvives;  // and can be reactivated
};

class CoroutineStopTest : public CoroutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CoroutineStopTest, StoppedOwnerFreesItsRoutinesAndNeverResumesThem) {
    Runner* r = runner();
    // Taken before the stop, since the runner may be gone afterwards while its journal remains.
    Journal& journal = r->journal;
    Runner* bystander = runner();
    startCoroutine(*r, r->forever());
    startCoroutine(*r, r->outer());
    startCoroutine(*bystander, bystander->forever());
    // Two frames are short of the inner routine's three, so outer is still inside it. Three frames
    // are then alive: forever, outer and inner.
    frames(2);
    size_t logged = journal.log.size();
    GetParam().stop(scene(), *r);
    if (GetParam().atOnce) {
        EXPECT_EQ(journal.freed, 3) << "freed by the call itself";
    }
    frames(3);
    EXPECT_EQ(journal.freed, 3) << "every frame of both routines, nested ones included";
    EXPECT_EQ(journal.log.size(), logged);
    if (GetParam().ownerSurvives) {
        r->gameObject().setActive(true);
        frames(3);
        EXPECT_EQ(journal.log.size(), logged) << "reactivation does not bring routines back";
    }
    // Only the bystander's routine is left, so the stopped ones are gone from the system as well.
    EXPECT_EQ(engine().system<CoroutineSystem>().runningCount(), 1);
    // It ticks once per frame, 2 before the stop and 3 after it, and 3 more if the owner was
    // reactivated.
    EXPECT_GE(bystander->log.size(), 5u) << "others go on";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CoroutineStopTest,
    ::testing::Values(
        StopCase{"deactivated", [](Scene&, Runner& r) { r.gameObject().setActive(false); }, true,
                 true},
        StopCase{"parentDeactivated",
                 [](Scene& s, Runner& r) {
                     // Only the parent is switched off, never the runner's own object. The last
                     // flag is false, so the test does not try to bring this owner back.
                     GameObject* parent = s.createObject("parent");
                     r.transform().setParent(&parent->transform());
                     parent->setActive(false);
                 },
                 true, false},
        StopCase{"behaviourDestroyed", [](Scene& s, Runner& r) { s.destroy(&r); }, false, false},
        StopCase{"objectDestroyed", [](Scene& s, Runner& r) { s.destroy(&r.gameObject()); }, false,
                 false},
        StopCase{"stopAll", [](Scene&, Runner& r) { stopAllCoroutines(r); }, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Runner* r = runner();
    CoroutineHandle handle = startCoroutine(*r, r->switchesItselfOff());
    EXPECT_EQ(r->log, (std::vector<std::string>{"after deactivation@0"}));
    // The frame is freed within the starting call, before any engine frame has run.
    EXPECT_EQ(r->freed, 1);
    EXPECT_FALSE(handle.isRunning());
    r->gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(CoroutineTest, HandleStopsOneRoutineAndInactiveOwnersAreRefused) {
    Runner* r = runner();
    CoroutineHandle first = startCoroutine(*r, r->forever());
    startCoroutine(*r, r->forever());
    frames(1);
    first.stop();
    EXPECT_EQ(r->freed, 1);
    frames(1);
    // Both routines tick in frame 1, and only the second is left for frame 2.
    EXPECT_EQ(r->log, (std::vector<std::string>{"tick@1", "tick@1", "tick@2"}));

    r->gameObject().setActive(false);
    CoroutineHandle refused = startCoroutine(*r, r->forever());
    EXPECT_FALSE(refused.isRunning());
    // One came from the handle and one from the deactivation. The refused routine never built its
    // probe, so it cannot raise the count.
    EXPECT_EQ(r->freed, 2) << "the refused routine never ran (its frame is freed, see ASan)";
}

}  // namespace
}  // namespace fz
