/*
 * Turns pointer input into a drag along a track or a tap that removes the object. On each frame
 * update() picks one of press, drag and release. The press stores the object, its position, the
 * grab offset and the track ends, which the later steps rely on. `move` then decides at the
 * release whether the object stays or goes.
 */
#include "game/play/drag/ClickAndMove.h"

#include <cmath>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/play/Constants.h"
#include "game/play/drag/MoveTrail.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {

// Where the pointer is in the world, or nullopt without a camera.
std::optional<fz::Vec2> pointerWorld() {
    fz::Camera* camera = fz::Camera::main();
    if (!camera) return std::nullopt;
    return camera->screenToWorld(fz::Input::mousePosition());
}

bool pointerBlocked() {
    return DialogController::isAnyDialogShowing() || fz::EventSystem::isPointerOverUI();
}

}  // namespace

void ClickAndMove::start() {
    // May find nothing: each use checks the handle, and play then runs without hint limits.
    hintReplay_ = gameObject().scene().findObjectOfType<HintReplay>();
}

void ClickAndMove::update() {
    if (fz::Input::getMouseButtonDown(0)) {
        if (!pointerBlocked()) press();
    } else if (fz::Input::getMouseButton(0) && !fz::Input::getMouseButtonUp(0)) {
        if (fz::GameObject* object = downObj.get(); object && !pointerBlocked()) drag(*object);
    } else if (fz::Input::getMouseButtonUp(0)) {
        if (fz::GameObject* object = downObj.get(); object && !pointerBlocked()) release(*object);
    }
}

fz::GameObject* ClickAndMove::getPointerObj() {
    std::optional<fz::Vec2> world = pointerWorld();
    if (!world) return nullptr;
    // A slider dragged while the game stands still (a hint step) is picked up where it is now.
    fz::Physics2D::syncTransforms();
    fz::Collider2D* hit = fz::Physics2D::overlapPoint(*world);
    // Only the one collider returned for the point is tested, so if that one is untagged the press
    // misses.
    if (!hit || !hit->gameObject().compareTag(Constants::Tag::Tag_Clickable_movable))
        return nullptr;
    return &hit->gameObject();
}

// Projects the point onto the line, then falls back to the nearer end if the foot lies off the
// segment. On a track from (0,0) to (10,0), point (4,3) gives (4,0), while (12,3) has its foot at
// (12,0) and gives (10,0).
fz::Vec2 ClickAndMove::Point2LinePoint(fz::Vec2 point, fz::Vec2 linePoint1, fz::Vec2 linePoint2) {
    fz::Vec2 along = linePoint2 - linePoint1;
    float lengthSquared = along.lengthSquared();
    // A track of no length has one point.
    if (lengthSquared == 0.0f) return linePoint1;
    fz::Vec2 proj = linePoint1 + along * (fz::dot(point - linePoint1, along) / lengthSquared);
    float d = along.length();
    float d2 = (linePoint2 - proj).length();
    float d3 = (proj - linePoint1).length();
    // On the segment the two parts add up to its length. A foot beyond an end by e adds 2e, so up
    // to about 0.05 units of overshoot passes.
    if (std::abs(d - (d2 + d3)) <= kOnTrackTolerance) return proj;
    return d3 <= d2 ? linePoint1 : linePoint2;
}

void ClickAndMove::press() {
    move = false;
    fz::GameObject* object = getPointerObj();
    HintReplay* hint = hintReplay_.get();
    // During a hint replay only the object of the step on show may be picked up.
    if (object && hint && hint->inHint() && !hint->allowsDrag(*object)) object = nullptr;
    downObj = object;
    if (!object) return;
    downPos = object->transform().position();
    // With the object at (2,0) and the press at (2.3,0.1) the offset is (0.3,0.1). Without a
    // camera it is zero.
    grabOffset_ = pointerWorld().value_or(downPos) - downPos;
    pressTime_ = static_cast<float>(fz::Time::timeSinceLevelLoad());
    auto* trail = object->getComponent<MoveTrail>();
    if (!trail || !trail->start || !trail->end) {
        fz::logError("movable object '{}' has no track: it stays where it is", object->name());
        // Equal ends make Point2LinePoint return downPos for any pointer, so `move` stays false
        // and the release counts as a tap.
        trackStart = trackEnd = downPos;
        return;
    }
    trackStart = trail->start->transform().position();
    trackEnd = trail->end->transform().position();
}

void ClickAndMove::drag(fz::GameObject& object) {
    std::optional<fz::Vec2> world = pointerWorld();
    if (!world) return;
    object.transform().setPosition(Point2LinePoint(*world - grabOffset_, trackStart, trackEnd));
    // Measured on the object, not the pointer, and never cleared during the press: dragging back
    // to the start still counts as a drag.
    if ((object.transform().position() - downPos).length() > kDragDistance) move = true;
}

void ClickAndMove::release(fz::GameObject& object) {
    downObj.reset();
    HintReplay* hint = hintReplay_.get();
    // The replay hears of each release, dragged or not, before the object is hidden.
    if (hint) hint->onDragEnd(object, move, pressTime_);
    if (move) return;
    // A replay waits for the drag it shows: a press without one removes nothing.
    if (hint && hint->inHint()) return;
    object.setActive(false);
    if (!particles.empty()) fz::instantiate(particles.path, object.transform().position());
    // Listeners get the object already inactive.
    onDismiss.invoke(object);
}

namespace {
const fz::ComponentRegistration<ClickAndMove> registration("ClickAndMove", [](auto& type) {
    type.field("particles", &ClickAndMove::particles);
});
}  // namespace

}  // namespace fizzle
