#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// The level clock's three parts, in seconds (scene settings). The fuse burns through the
// three-star part first, then the two-star and the one-star part.
class TimeLimit : public fz::Behaviour {
public:
    // Every level grants this much extra three-star time.
    static constexpr float kThreeStarBonus = 3.0f;

    float Time1 = 0.0f;  // the one-star part (last)
    float Time2 = 0.0f;  // the two-star part
    float Time3 = 0.0f;  // the three-star part (first); the bonus is added on creation

    void awake() override { Time3 += kThreeStarBonus; }

    float total() const { return Time1 + Time2 + Time3; }
};

}  // namespace fizzle
