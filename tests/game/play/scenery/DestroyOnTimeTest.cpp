/*
 * Checks that DestroyOnTime removes its object after a set time, counted in game time or in real
 * time. Each test builds effects through addEffect, steps frames and watches whether the returned
 * reference still points to a living object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/play/scenery/DestroyOnTime.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class DestroyOnTimeTest : public fz::test::EngineTest {
protected:
    // Returns a Ref rather than a raw pointer, so that a test can still ask about the effect after
    // it is destroyed.
    fz::Ref<fz::GameObject> addEffect(float seconds, bool realTime) {
        fz::GameObject* effect = scene().createObject("effect");
        auto* timer = effect->addComponent<DestroyOnTime>();
        timer->time = seconds;
        timer->inDependenceTimeScale = realTime;
        return effect;
    }
};

TEST_F(DestroyOnTimeTest, GoesAfterItsTimeWhileTheGameRuns) {
    for (bool realTime : {false, true}) {
        fz::Ref<fz::GameObject> effect = addEffect(0.5f, realTime);
        frames(27);  // 0.45 s
        EXPECT_TRUE(effect) << "real time " << realTime;
        // This makes 33 frames, or 0.55 s, just past the limit of 0.5 s.
        frames(6);
        EXPECT_FALSE(effect) << "real time " << realTime;
    }
}

TEST_F(DestroyOnTimeTest, InRealTimeItGoesWhileTheGameIsFrozen) {
    fz::Ref<fz::GameObject> realTime = addEffect(0.5f, true);
    fz::Ref<fz::GameObject> gameTime = addEffect(0.5f, false);
    fz::Time::timeScale = 0.0f;
    frames(60);
    EXPECT_FALSE(realTime);
    EXPECT_TRUE(gameTime) << "game time stands still";

    fz::Time::timeScale = 0.5f;  // half speed: 0.5 s of game time is a real second
    // At half speed 54 frames add 0.45 s of game time; the 9 after them bring it to 0.525 s.
    frames(54);
    EXPECT_TRUE(gameTime);
    frames(9);
    EXPECT_FALSE(gameTime);
}

TEST_F(DestroyOnTimeTest, NoTimeGoesInTheNextFrame) {
    fz::Ref<fz::GameObject> effect = addEffect(0.0f, false);
    frames(2);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace fizzle
