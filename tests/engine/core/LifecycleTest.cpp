/*
 * Pins down when the engine calls each Behaviour callback as objects are created, switched on and
 * off, reparented in activity, destroyed, or run under different time scales. Probe components
 * append their calls to one shared list, and tests clear that list between steps so that each
 * comparison covers a single action. Creation and activation call back at once, while destruction
 * is only marked and takes effect when the frame ends. The last tests leave the list aside and
 * check how frame time turns into game time and fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// Lives outside the probes so that entries written in onDestroy can still be read after the probe
// is gone. All tests share it, so the fixture constructor empties it before each one.
std::vector<std::string> events;

// Records every lifecycle call as "<name>.<callback>".
class Probe : public Behaviour {
public:
    explicit Probe(std::string name) : label(std::move(name)) {}
    std::string label;
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("lateUpdate"); }
    void fixedUpdate() override { log("fixedUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }

private:
    void log(const char* what) { events.push_back(label + "." + what); }
};

class LifecycleTest : public test::EngineTest {
protected:
    LifecycleTest() { events.clear(); }
    Probe* probe(GameObject* object, std::string label) {
        return object->addComponent<Probe>(std::move(label));
    }
    // Takes the list by value, so the shared log stays intact. Tests pass "fixed" because a 1/60 s
    // frame and a 1/50 s fixed step do not line up: some frames hold no fixedUpdate, and exact
    // comparisons would depend on which. The match is on any part of an entry, so a probe label
    // containing the text would vanish too.
    static std::vector<std::string> without(std::vector<std::string> list, const std::string& s) {
        std::erase_if(list, [&](auto& e) { return e.find(s) != std::string::npos; });
        return list;
    }
};

TEST_F(LifecycleTest, RunsCallbacksInOrderOverALife) {
    GameObject* object = scene().createObject("a");
    probe(object, "a");
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    // Awake and onEnable have already run inside addComponent; clearing here leaves only what the
    // step itself causes.
    events.clear();
    engine().step(1.0f / 60.0f);
    EXPECT_EQ(without(events, "fixed"),
              (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate"}));
    events.clear();
    scene().destroy(object);
    EXPECT_TRUE(events.empty()) << "destroy waits for the end of the frame";
    engine().step(1.0f / 60.0f);
    EXPECT_EQ(without(events, "fixed"), (std::vector<std::string>{"a.onDisable", "a.onDestroy"}))
        << "a destroyed object gets no more updates in its last frame";
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivationToAwake) {
    GameObject* object = scene().createObject("a");
    object->setActive(false);
    // Adding a component to an inactive object does not awake it; the calls come from
    // setActive(true) below.
    probe(object, "a");
    frames(3);
    EXPECT_TRUE(events.empty());
    object->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    events.clear();
    object->setActive(false);
    object->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a.onDisable", "a.onEnable"})) << "awake runs once";
}

TEST_F(LifecycleTest, SetActiveOnParentPropagatesToActiveChildrenOnly) {
    GameObject* parent = scene().createObject("parent");
    GameObject* child = scene().createObject("child", &parent->transform());
    GameObject* sleeper = scene().createObject("sleeper", &parent->transform());
    sleeper->setActive(false);
    probe(child, "child");
    probe(sleeper, "sleeper");
    // Drops child.awake and child.onEnable. The sleeper has logged nothing, as it was inactive
    // before its probe was added.
    events.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own switch and is untouched by the parent, which is how the child
    // comes back on its own when the parent does and the sleeper does not.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"child.onDisable"}));
    events.clear();
    frames(2);
    EXPECT_TRUE(events.empty()) << "inactive objects get no updates";
    parent->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"child.onEnable"}));
    EXPECT_FALSE(sleeper->activeInHierarchy());
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenWhenEnabledLater) {
    GameObject* object = scene().createObject("a");
    Probe* p = probe(object, "a");
    p->setEnabled(false);
    // Removes the awake, onEnable and onDisable logged so far, so the next entry must be the
    // onEnable of the late switch-on.
    events.clear();
    frames(2);
    EXPECT_TRUE(events.empty());
    p->setEnabled(true);
    engine().step(1.0f / 60.0f);
    // Switching off and on after the first update must log onDisable and onEnable without a second
    // start. The full sequence is onEnable, start, update, lateUpdate, onDisable, onEnable,
    // update, lateUpdate.
    p->setEnabled(false);
    p->setEnabled(true);
    engine().step(1.0f / 60.0f);
    auto seen = without(events, "fixed");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a.start"), 1);
    EXPECT_EQ(seen.front(), "a.onEnable");
    EXPECT_EQ(seen.at(1), "a.start");
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public Behaviour {
    public:
        void update() override {
            // Update runs again in the second step; without this guard a second "late" object
            // would add its own awake and onEnable to the log.
            if (spawned) return;
            spawned = true;
            gameObject().scene().createObject("late")->addComponent<Probe>("late");
        }
        bool spawned = false;
    };
    scene().createObject("spawner")->addComponent<Spawner>();
    engine().step(1.0f / 60.0f);
    EXPECT_EQ(without(events, "fixed"), (std::vector<std::string>{"late.awake", "late.onEnable"}));
    events.clear();
    engine().step(1.0f / 60.0f);
    EXPECT_EQ(without(events, "fixed"),
              (std::vector<std::string>{"late.start", "late.update", "late.lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndRefsReadNull) {
    GameObject* parent = scene().createObject("parent");
    GameObject* child = scene().createObject("child", &parent->transform());
    // Ref turns null when its target is gone, whereas the raw pointers would dangle after the
    // step. The raw ones are therefore used only before it.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(probe(child, "child"));
    scene().destroy(parent);
    EXPECT_TRUE(parent->isDestroying());
    EXPECT_TRUE(child->isDestroying());
    EXPECT_TRUE(childRef) << "still alive until the end of the frame";
    engine().step(1.0f / 60.0f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    GameObject* object = scene().createObject("a");
    Ref<Probe> p(probe(object, "a"));
    // The component disappears from lookups at once but is freed at the end of the frame, so p
    // must not be read through after frames(1).
    scene().destroy(p.get());
    EXPECT_EQ(object->getComponent<Probe>(), nullptr) << "a destroying component is not found";
    frames(1);
    EXPECT_FALSE(p);
    EXPECT_EQ(object->components().size(), 0u);
    EXPECT_EQ(without(events, "fixed").back(), "a.onDestroy");
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyIsFlushedInTheSameFrame) {
    class Chain : public Behaviour {
    public:
        Ref<GameObject> next;
        void onDestroy() override {
            if (next) gameObject().scene().destroy(next.get());
        }
    };
    GameObject* a = scene().createObject("a");
    GameObject* b = scene().createObject("b");
    // Destroying a asks for b's destruction from within the end-of-frame pass. One frame has to be
    // enough for both, so that pass must also handle requests that arrive while it runs.
    a->addComponent<Chain>()->next = b;
    Ref<GameObject> bRef(b);
    scene().destroy(a);
    frames(1);
    EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, NeverAwokenBehaviourGetsNoOnDestroy) {
    GameObject* object = scene().createObject("a");
    object->setActive(false);
    probe(object, "a");
    // The object was inactive from before the probe was added, so awake never ran, and onDestroy
    // is paired with awake.
    scene().destroy(object);
    frames(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(LifecycleTest, FixedUpdateFollowsScaledTimeAtFiftyHertz) {
    class Counter : public Behaviour {
    public:
        int fixedSteps = 0;
        void fixedUpdate() override {
            ++fixedSteps;
            // Inside fixedUpdate deltaTime reports the fixed step, not the length of the frame, so
            // code shared with update can use the same call.
            EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime);
        }
    };
    auto* counter = scene().createObject("c")->addComponent<Counter>();
    engine().run(60);  // one second
    // One second of game time divided into steps of 0.02 s gives 50.
    EXPECT_EQ(counter->fixedSteps, 50);
    Time::timeScale = 0.0f;
    engine().run(60);
    EXPECT_EQ(counter->fixedSteps, 50) << "a time scale of 0 stops physics";
    // Game time stands still at 1 s during the paused second, while real time goes on to 2 s. The
    // unscaled delta likewise keeps reporting the frame's 1/60 s.
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    Time::timeScale = 0.5f;
    engine().run(60);
    // 60 frames at half speed are 0.5 s of game time, which adds 25 steps to the earlier 50.
    EXPECT_EQ(counter->fixedSteps, 75);
}

TEST_F(LifecycleTest, LongStallIsNotReplayedAsGameTime) {
    // A single 5 s frame advances game time by the cap kMaxDeltaTime alone; the rest of the stall
    // is dropped and not carried into later frames as fixed steps.
    engine().step(5.0f);
    EXPECT_NEAR(Time::time(), Engine::kMaxDeltaTime, 1e-5);
}

}  // namespace
}  // namespace fz
