#pragma once

#include "engine/core/Behaviour.h"

namespace fz {
class GameObject;
}

namespace fizzle {

// The attention shake of a reward button: squash, stretch, settle, then again every 2 s of
// real time for as long as the shaking behaviour lives. Its start does nothing; the shake
// begins when something calls shakeRewardBtn.
class ButtonShake : public fz::Behaviour {
public:
    static constexpr float kSquashScale = 0.8f;
    static constexpr float kSquashTime = 0.1f;
    static constexpr float kStretchScale = 1.1f;
    static constexpr float kStretchTime = 0.1f;
    static constexpr float kSettleTime = 0.067f;
    static constexpr float kRestTime = 2.0f;

    // Shakes this object.
    void shakeRewardBtn();

    // One shake of `target` in real time; the next is a delayed call owned by `owner`, so the
    // cycle ends with the owner (or with the target).
    static void shake(fz::GameObject& target, fz::Behaviour& owner);
};

}  // namespace fizzle
