#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class Rigidbody2D;
}

namespace fizzle {

// Sounds "Catapult" once, the first frame the object's body flies upwards at soundSpeed or
// faster: the launch. Falling, however fast, is no launch.
class CatapultSound : public fz::Behaviour {
public:
    // Settings.
    float soundSpeed = 5.0f;  // world units per second

    fz::Ref<fz::Rigidbody2D> mine;  // the object's own body, taken on start
    bool soundPlayed = false;

    void start() override;
    void update() override;
};

}  // namespace fizzle
