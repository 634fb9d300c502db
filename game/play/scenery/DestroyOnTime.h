#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"

namespace fizzle {

// Removes its object a while after it starts (a spent effect): `time` seconds of game time,
// or of real time with inDependenceTimeScale, so it goes even while the game stands still.
class DestroyOnTime : public fz::Behaviour {
public:
    float time = 0.0f;  // seconds
    bool inDependenceTimeScale = false;

    void start() override;

private:
    fz::Routine destroyLater();
};

}  // namespace fizzle
