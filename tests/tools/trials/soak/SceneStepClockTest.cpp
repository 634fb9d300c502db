// A level plays the same however the player reached it: its physics steps count from the
// scene's own start, not from where the scene before left the step clock. Otherwise a hint
// bought after some menus replays its recorded taps against other physics and can fail.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::trials {
namespace {

// The frames (counted from its scene's start) in which each physics step ran.
class StepLog : public fz::Behaviour {
public:
    std::vector<int>* steps = nullptr;
    int frame = 0;
    void fixedUpdate() override { steps->push_back(frame); }
    void lateUpdate() override { ++frame; }
};

class SceneStepClock : public fz::test::EngineTest {
protected:
    // The frames of 1/60 s in which a freshly loaded scene runs its physics steps, after
    // `framesBefore` frames of another scene.
    std::vector<int> stepsAfter(int framesBefore) {
        fz::SceneManager::registerBuilder("Before", [](fz::Scene&) {});
        std::vector<int>* log = &steps_;
        fz::SceneManager::registerBuilder("Level", [log](fz::Scene& scene) {
            scene.createObject("log")->addComponent<StepLog>()->steps = log;
        });
        engine().sceneManager().loadNow("Before");
        frames(framesBefore);
        steps_.clear();
        engine().sceneManager().loadNow("Level");
        frames(12);
        return steps_;
    }
    ~SceneStepClock() override { fz::SceneManager::clearBuilders(); }

    std::vector<int> steps_;
};

TEST_F(SceneStepClock, ALevelStepsAsFromAFreshStartWhateverCameBefore) {
    std::vector<int> fresh = stepsAfter(0);
    ASSERT_FALSE(fresh.empty());
    // 1/60 s frames against 1/50 s steps: every remainder of the frames before is tried.
    for (int before : {1, 2, 3, 4, 5, 7}) {
        EXPECT_EQ(stepsAfter(before), fresh) << "after " << before << " frames of another scene";
    }
}

}  // namespace
}  // namespace fizzle::trials
