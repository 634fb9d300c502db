/*
 * Runs the shake in steps of 1 ms with the time scale at 0 and reads the object's x scale at
 * chosen moments. It checks that nothing moves until asked, that the squash and stretch repeat in
 * real time, and that the waiting repeat ends with the component. Moments must be read in rising
 * order, since the engine only runs forward.
 */
#include <gtest/gtest.h>

#include "engine/anim/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ui/ButtonShake.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class ButtonShakeTest : public fz::test::EngineTest {
protected:
    static constexpr float kFrame = 0.001f;

    ButtonShakeTest() {
        object = scene().createObject("Reward");
        shaker = object->addComponent<ButtonShake>();
        fz::Time::timeScale = 0.0f;  // a dialog holds the game still
    }
    // Runs to `t` seconds after the shake began and reads the scale there.
    float scaleAt(float t) {
        // Rounded to the nearest frame, because the division can land just below a whole number
        // and the cast cuts.
        int frame = static_cast<int>(t / kFrame + 0.5f);
        engine().run(frame - frameNow, kFrame);
        frameNow = frame;
        return object->transform().localScale().x;
    }

    fz::GameObject* object = nullptr;
    ButtonShake* shaker = nullptr;
    int frameNow = 0;
};

TEST_F(ButtonShakeTest, WaitsToBeAsked) {
    frames(300);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
}

TEST_F(ButtonShakeTest, SquashesStretchesSettlesAndRepeatsEveryTwoSecondsOfRealTime) {
    shaker->shakeRewardBtn();
    struct Point {
        float t;
        float scale;
    };
    // 0.8 at 0.1 s, 1.1 at 0.2 s, 1.0 at 0.267 s, at rest until the next cycle at 2.267 s.
    for (Point p :
         {Point{0.1f, 0.8f}, Point{0.2f, 1.1f}, Point{0.27f, 1.0f}, Point{1.5f, 1.0f},
          Point{2.26f, 1.0f}, Point{2.37f, 0.8f}, Point{2.47f, 1.1f}, Point{4.63f, 0.8f}}) {
        // The third cycle starts at 2 * 2.267 = 4.534 s, so 4.63 s is its low point.
        SCOPED_TRACE(p.t);
        EXPECT_NEAR(scaleAt(p.t), p.scale, 0.02f);
    }
}

TEST_F(ButtonShakeTest, EndsWithItsOwner) {
    shaker->shakeRewardBtn();
    scaleAt(0.5f);
    EXPECT_EQ(engine().system<fz::TimerSystem>().activeCount(), 1) << "the next cycle waits";
    scene().destroy(shaker);
    frames(1);
    EXPECT_EQ(engine().system<fz::TimerSystem>().activeCount(), 0);
    frames(200);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace fizzle
