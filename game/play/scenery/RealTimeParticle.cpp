#include "game/play/scenery/RealTimeParticle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace fizzle {

void RealTimeParticle::awake() {
    _timeAtLastFrame = static_cast<float>(fz::Time::realtimeSinceStartup());
    _particleSystem = getComponent<fz::ParticleSystem>();
}

void RealTimeParticle::update() {
    auto now = static_cast<float>(fz::Time::realtimeSinceStartup());
    _deltaTime = now - _timeAtLastFrame;
    _timeAtLastFrame = now;
    fz::ParticleSystem* particles = _particleSystem.get();
    if (!particles || !fz::Time::isStill()) return;
    particles->simulate(_deltaTime, false, false);
    particles->play(false);
}

namespace {
const fz::ComponentRegistration<RealTimeParticle> registration("RealTimeParticle");
}  // namespace

}  // namespace fizzle
