#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace fizzle {

// What the hint recorder needs to see of a press: the first object tagged "clickable" under
// the pointer in the frame it went down. Sampled before any behaviour's update runs, and again
// after each of the frame's physics steps, so it sees the world the tap handler queries but
// not the tap handler's removal of the object (whichever of the two updates first).
class HintTapProbe : public fz::System {
public:
    // After the input (and UI) systems latch the frame, and after the physics world's step.
    static constexpr int kOrder = 0;
    int order() const override { return kOrder; }

    void beginFrame() override;
    void fixedStep(float dt) override;

    // The primary pointer went down this frame.
    bool pressed() const { return pressed_; }
    // The clickable object under that press, or null.
    fz::GameObject* target() const { return target_.get(); }

private:
    void sample();

    bool pressed_ = false;
    fz::Ref<fz::GameObject> target_;
};

}  // namespace fizzle
