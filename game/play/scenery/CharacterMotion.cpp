#include "game/play/scenery/CharacterMotion.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/input/Input.h"

namespace fizzle {

void CharacterMotion::start() {
    animator = getComponent<fz::Animator>();
}

void CharacterMotion::update() {
    float axis = fz::Input::getAxis("Horizontal");
    // A plane figure turned 180 degrees about the vertical is its mirror image: the x scale
    // changes sign, the rotation in the plane stays.
    if (axis != 0.0f) {
        fz::Vec2 scale = transform().localScale();
        scale.x = axis < 0.0f ? -std::abs(scale.x) : std::abs(scale.x);
        transform().setLocalScale(scale);
    }
    if (fz::Animator* a = animator.get()) a->setFloat("Forward", std::abs(axis));
}

namespace {
const fz::ComponentRegistration<CharacterMotion> registration("CharacterMotion");
}  // namespace

}  // namespace fizzle
