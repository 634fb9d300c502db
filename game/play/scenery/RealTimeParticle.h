#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class ParticleSystem;
}

namespace fizzle {

// Keeps an effect moving while the game is frozen (a hint step, a dialog): at a time scale
// of 0 it advances the object's particle system by real time; otherwise the system runs on
// its own.
class RealTimeParticle : public fz::Behaviour {
public:
    void awake() override;
    void update() override;

private:
    float _timeAtLastFrame = 0.0f;
    fz::Ref<fz::ParticleSystem> _particleSystem;
    float _deltaTime = 0.0f;
};

}  // namespace fizzle
