/*
 * Reads the target's world position each frame, hands its scaled x to the SpriteCycle on the same
 * object and writes its scaled y to the object's own local position.
 */
#include "game/play/scenery/SpriteCycleParallax.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/play/scenery/SpriteCycle.h"

namespace fizzle {

void SpriteCycleParallax::awake() {
    spriteCicle = getComponent<SpriteCycle>();
}

void SpriteCycleParallax::start() {
    // A target from the settings wins over the camera. The camera is looked up only here; while
    // target is empty, update does nothing.
    if (target) return;
    if (fz::Camera* camera = fz::Camera::main()) target = &camera->gameObject();
}

void SpriteCycleParallax::update() {
    SpriteCycle* cycle = spriteCicle.get();
    fz::GameObject* followed = target.get();
    if (!cycle || !followed) return;
    fz::Vec2 at = followed->transform().position();
    // With the target at x 20 and factor.x 0.5 the strip is set to 10; the object's own local x is
    // kept below, as the sprites do the sideways motion.
    cycle->setPosition(at.x * factor.x);
    fz::Vec2 local = transform().localPosition();
    transform().setLocalPosition({local.x, at.y * factor.y});
}

namespace {
const fz::ComponentRegistration<SpriteCycleParallax> registration(
    "SpriteCycleParallax", [](auto& type) {
        type.field("target", &SpriteCycleParallax::target)
            .field("factor", &SpriteCycleParallax::factor);
    });
}  // namespace

}  // namespace fizzle
