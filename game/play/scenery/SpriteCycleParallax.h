#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {
class GameObject;
}

namespace fizzle {

class SpriteCycle;

// Moves a looping background with a fraction of a target's motion (the camera by default):
// the strip cycles by the target's world x times factor.x, and the object follows the
// target's world y times factor.y.
class SpriteCycleParallax : public fz::Behaviour {
public:
    fz::Ref<fz::GameObject> target;  // unset: the main camera
    fz::Vec2 factor;
    fz::Ref<SpriteCycle> spriteCicle;  // the object's own, taken on creation

    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace fizzle
