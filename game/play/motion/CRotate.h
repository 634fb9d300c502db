#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// A spinner: turns its object about its own screen axis at a steady rate while enabled. On
// game time it stands still while the game is frozen; on real time it keeps turning.
class CRotate : public fz::Behaviour {
public:
    // Settings.
    float speed = 0.0f;            // degrees per second, counter-clockwise
    bool useUnscaledTime = false;  // turn with real time instead of game time

    void update() override;
};

}  // namespace fizzle
