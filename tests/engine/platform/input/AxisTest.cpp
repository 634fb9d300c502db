/*
 * Checks that an injected axis value appears at the next engine step, is held over later steps and
 * falls back to zero after cancelAll. Axes that were never set read zero.
 */
#include <gtest/gtest.h>

#include "engine/platform/input/Input.h"
#include "engine/platform/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

using AxisTest = test::EngineTest;

TEST_F(AxisTest, AnAxisIsSeenFromTheNextFrameAndLetGoWhenFocusIsLost) {
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f) << "nothing has set it";
    Input::injectAxis("Horizontal", -1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f) << "not before the next frame";
    engine().step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.0f) << "another axis";
    engine().step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -1.0f) << "held until it changes";

    // A key held when the window lost focus is never released by an event.
    Input::system()->cancelAll();
    // As with injection, the reset is read after a step, so the test does not require it to show
    // sooner.
    engine().step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace fz
