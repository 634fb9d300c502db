#pragma once

#include <vector>

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"

namespace fizzle {

// A bar that swings between fixed angles about the screen axis, one eased turn after the
// other, in game time (it stands still while the game is frozen). It starts from the angle it
// has in the scene.
class RotateSegment : public fz::Behaviour {
public:
    // Settings.
    std::vector<float> angles;  // degrees, the angles to turn to in order
    std::vector<float> times;   // seconds, the turn that starts at each angle
    float beginTime = 0.0f;     // seconds before the first turn
    bool isCircle = false;      // after the last angle: true turns to the first, false turns back
    float lastCircleTime =
        0.0f;  // seconds, in circle mode the turn from the last angle to the first

    // State: the current turn starts at angles[index] and lasts times[index].
    int index = 0;

    void start() override;

private:
    fz::Routine begin();
    void turn();
};

}  // namespace fizzle
