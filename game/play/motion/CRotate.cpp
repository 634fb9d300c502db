/*
 * Adds a turn to the object's local rotation on each update, scaled by the chosen clock.
 */
#include "game/play/motion/CRotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace fizzle {

void CRotate::update() {
    float seconds = useUnscaledTime ? fz::Time::unscaledDeltaTime() : fz::Time::deltaTime();
    fz::Transform& t = transform();
    // At speed 90, a frame of 0.02 s adds 1.8 degrees, whatever the frame rate.
    t.setLocalRotation(t.localRotation() + speed * seconds);
}

namespace {
const fz::ComponentRegistration<CRotate> registration("CRotate", [](auto& type) {
    type.field("speed", &CRotate::speed).field("useUnscaledTime", &CRotate::useUnscaledTime);
});
}  // namespace

}  // namespace fizzle
