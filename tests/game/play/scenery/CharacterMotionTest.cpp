/*
 * Drives a walker through the "Horizontal" input axis and checks that it mirrors its x scale to
 * face the way it moves, while the Animator's "Forward" value gets the size of the axis. The tests
 * inject an axis value, run a frame, and only then read the result.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/input/Input.h"
#include "game/play/scenery/CharacterMotion.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class CharacterMotionTest : public fz::test::EngineTest {};

struct Step {
    float axis;
    bool facesLeft;
    float forward;
};

TEST_F(CharacterMotionTest, FacesTheWayItWalksAndKeepsItsFacingWhenItStops) {
    fz::GameObject* walker = scene().createObject("walker");
    // An x scale other than 1 shows that a turn flips the sign and keeps the size: 1.5 becomes
    // -1.5, not -1.
    walker->transform().setLocalScale({1.5f, 2.0f});
    walker->transform().setLocalRotation(10.0f);
    auto* animator = walker->addComponent<fz::Animator>();
    walker->addComponent<CharacterMotion>();
    // The order matters, because an axis of 0 keeps the facing of the step before it: left after
    // -1, right after 0.5.
    const Step steps[] = {
        {0.0f, false, 0.0f}, {-1.0f, true, 1.0f}, {0.0f, true, 0.0f},    {-0.4f, true, 0.4f},
        {0.5f, false, 0.5f}, {0.0f, false, 0.0f}, {-0.25f, true, 0.25f}, {1.0f, false, 1.0f},
    };
    for (const Step& step : steps) {
        fz::Input::injectAxis("Horizontal", step.axis);
        frames(1);
        fz::Vec2 scale = walker->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, step.facesLeft ? -1.5f : 1.5f) << "axis " << step.axis;
        EXPECT_FLOAT_EQ(scale.y, 2.0f);
        EXPECT_FLOAT_EQ(walker->transform().localRotation(), 10.0f) << "the turn is not a roll";
        EXPECT_FLOAT_EQ(animator->getFloat("Forward"), step.forward) << "axis " << step.axis;
    }
}

TEST_F(CharacterMotionTest, WithoutAnAnimatorItStillTurns) {
    fz::GameObject* walker = scene().createObject("walker");
    walker->addComponent<CharacterMotion>();
    fz::Input::injectAxis("Horizontal", -1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(walker->transform().localScale().x, -1.0f);
}

}  // namespace
}  // namespace fizzle
