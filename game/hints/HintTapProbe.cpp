/*
 * Finds the clickable object under a fresh press. beginFrame() latches the press and drops the
 * previous target, and fixedStep() repeats the lookup while that press is latched, so target()
 * reflects the frame's last sample.
 */
#include "game/hints/HintTapProbe.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "game/play/Constants.h"

namespace fizzle {

void HintTapProbe::beginFrame() {
    pressed_ = fz::Input::getMouseButtonDown(0);
    target_.reset();
    if (pressed_) sample();
}

void HintTapProbe::fixedStep(float /*dt*/) {
    if (pressed_) sample();
}

// Clearing first means a later sample that hits nothing, or finds no camera, also erases an
// earlier hit.
void HintTapProbe::sample() {
    target_.reset();
    fz::Camera* camera = fz::Camera::main();
    if (!camera) return;
    fz::Vec2 world = camera->screenToWorld(fz::Input::mousePosition());
    for (fz::Collider2D* hit : fz::Physics2D::overlapPointAll(world)) {
        if (hit && hit->gameObject().compareTag(Constants::Tag::Tag_Clickable)) {
            target_ = &hit->gameObject();
            return;
        }
    }
}

}  // namespace fizzle
