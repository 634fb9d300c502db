#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// A barrier block that a pressure switch retracts: its sprite (drawn at a set size) and its
// box collider shrink together toward the block's pivot end in 0.3 s, then the block goes.
class SwitchBlock : public fz::Behaviour {
public:
    static constexpr float kRetractSeconds = 0.3f;

    void dismiss();
    bool retracting() const { return retracting_; }

private:
    bool retracting_ = false;
};

}  // namespace fizzle
