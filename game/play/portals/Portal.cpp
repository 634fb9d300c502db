#include "game/play/portals/Portal.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/Man.h"

namespace fizzle {

namespace {

// Moves an object, and its body with it when it has one, by a world displacement.
void shift(fz::GameObject& object, fz::Vec2 by) {
    fz::Vec2 to = object.transform().position() + by;
    if (auto* rb = object.getComponent<fz::Rigidbody2D>())
        rb->setPosition(to);
    else
        object.transform().setPosition(to);
}

}  // namespace

void Portal::start() {
    target();
}

Portal* Portal::target() {
    Portal* to = pair.get();
    if (to && to != this) return to;
    if (!reportedNoPair_) {
        reportedNoPair_ = true;
        fz::logError("Portal '{}' has no pair: nothing passes through it", gameObject().name());
    }
    return nullptr;
}

void Portal::onTriggerEnter(fz::Collider2D& other) {
    Portal* to = target();
    if (!to) return;
    if (Man* man = getMan(other.gameObject())) {
        if (!manTransformed) sendMan(*man, *to);
        return;
    }
    sendObject(other, *to);
}

Man* Portal::getMan(fz::GameObject& obj) {
    return obj.getComponentInParent<Man>();
}

void Portal::sendObject(fz::Collider2D& other, Portal& to) {
    // The collider may sit on a child of its body: the body goes, so that the collider's
    // object lands on the arrival point and the thing keeps its shape.
    fz::Vec2 arrival = to.transform().position() + to.offset;
    fz::Vec2 by = arrival - other.gameObject().transform().position();
    fz::Rigidbody2D* rb = other.attachedRigidbody();
    shift(rb ? rb->gameObject() : other.gameObject(), by);
    if (rb) changeVelocity(*rb);
}

void Portal::sendMan(Man& man, Portal& to) {
    lockFor(kManLockSeconds);
    setPairStatus();
    fz::Vec2 by = to.transform().position() - transform().position() + to.offset;
    // A snapshot of handles: moving a part reports nothing now, but stay safe if it did.
    std::vector<fz::Ref<fz::GameObject>> parts;
    for (fz::Transform* child : man.transform().children())
        parts.emplace_back(&child->gameObject());
    for (auto& handle : parts) {
        fz::GameObject* part = handle.get();
        if (!part) continue;
        shift(*part, by);
        if (auto* rb = part->getComponent<fz::Rigidbody2D>()) changeVelocity(*rb);
    }
}

void Portal::changeVelocity(fz::Rigidbody2D& rb) const {
    const Portal* to = pair.get();
    if (!to) return;
    double zA = transform().rotation();
    double zB = to->transform().rotation();
    rb.setVelocity(RotationMatrix(rb.velocity(), -((zB - zA) - 180.0)));
}

fz::Vec2 Portal::RotationMatrix(fz::Vec2 v, double angle) {
    double theta = angle * std::numbers::pi / 180.0;
    double c = std::cos(theta);
    double s = std::sin(theta);
    return {static_cast<float>(v.x * c + v.y * s), static_cast<float>(-v.x * s + v.y * c)};
}

void Portal::lockFor(float seconds) {
    manTransformed = true;
    // A newer lock replaces the older one's end rather than being cut short by it.
    unlock_.cancel();
    unlock_ = fz::Timer::delay(seconds, [this] { resetManTransformed(); }, {.owner = this});
}

void Portal::setPairStatus() {
    if (Portal* to = pair.get()) to->lockFor(kManLockSeconds);
}

void Portal::resetPairStatus() {
    if (Portal* to = pair.get()) to->resetManTransformed();
}

void Portal::resetManTransformed() {
    manTransformed = false;
    unlock_.cancel();
}

namespace {
const fz::ComponentRegistration<Portal> registration("Portal", [](auto& type) {
    type.field("pair", &Portal::pair).field("offset", &Portal::offset);
});
}  // namespace

}  // namespace fizzle
