#include "game/play/devices/Adhesive.h"

#include <algorithm>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fizzle {

namespace {

// A missing body counts as not dynamic, so a surface with a collider but no rigid body can be
// stuck to.
bool isDynamic(const fz::Rigidbody2D* body) {
    return body && body->bodyType() == fz::RigidbodyType2D::Dynamic;
}

}  // namespace

void Adhesive::start() {
    mineRB = getComponent<fz::Rigidbody2D>();
    if (!mineRB) fz::logError("glue '{}' has no body: it holds nothing", gameObject().name());
}

Adhesive::AnchorEntry* Adhesive::anchorOf(const fz::GameObject& object) {
    for (AnchorEntry& entry : staticForceAnchor) {
        if (entry.object.get() == &object) return &entry;
    }
    return nullptr;
}

void Adhesive::onCollisionEnter(const fz::Collision2D& collision) {
    if (!collision.gameObject || isDynamic(collision.rigidbody)) return;
    fz::GameObject& touched = *collision.gameObject;
    fz::Vec2 point =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    // As a child of the surface the anchor moves along with it, so the glue follows a moving
    // kinematic platform.
    fz::GameObject* anchor = gameObject().scene().createObject(kAnchorName, &touched.transform());
    anchor->transform().setPosition(point);
    // A repeated contact reuses the entry and moves the hold to the new point. This keeps one
    // entry per surface, so the same surface does not pull twice.
    if (AnchorEntry* earlier = anchorOf(touched)) {
        // The earlier anchor would be left behind on the surface for nothing.
        if (fz::GameObject* old = earlier->anchor.get()) old->scene().destroy(old);
        earlier->anchor = anchor;
        return;
    }
    staticForceAnchor.push_back({&touched, anchor});
}

void Adhesive::onCollisionExit(const fz::Collision2D& collision) {
    if (!collision.gameObject) return;
    auto it =
        std::find_if(staticForceAnchor.begin(), staticForceAnchor.end(),
                     [&](const AnchorEntry& e) { return e.object.get() == collision.gameObject; });
    if (it == staticForceAnchor.end()) return;
    if (fz::GameObject* anchor = it->anchor.get()) anchor->scene().destroy(anchor);
    staticForceAnchor.erase(it);
}

bool Adhesive::stale(const AnchorEntry& entry) {
    fz::GameObject* object = entry.object.get();
    if (!object || object->isDestroying() || !object->activeSelf() || !entry.anchor) return true;
    return isDynamic(object->getComponent<fz::Rigidbody2D>());
}

void Adhesive::lateUpdate() {
    // Forces given while frozen would pile up and all act on the first step after.
    if (fz::Time::isStill()) return;
    fz::Rigidbody2D* body = mineRB.get();
    if (!body) return;
    std::optional<size_t> dropped;
    for (size_t i = 0; i < staticForceAnchor.size(); ++i) {
        const AnchorEntry& entry = staticForceAnchor[i];
        if (stale(entry)) {
            dropped = i;
            continue;
        }
        fz::Vec2 toward = entry.anchor->transform().position() - transform().position();
        if (toward.lengthSquared() == 0.0f) continue;
        body->addForce(toward.normalized() * (forceOnStatic * body->mass()));
    }
    // One stale entry goes per frame; its anchor stays where it is.
    if (dropped) staticForceAnchor.erase(staticForceAnchor.begin() + static_cast<long>(*dropped));
    body->setAngularDrag(staticForceAnchor.empty() ? kFreeAngularDrag : kStuckAngularDrag);
}

void Adhesive::onTriggerStay(fz::Collider2D& other) {
    fz::Rigidbody2D* mine = mineRB.get();
    fz::Rigidbody2D* body = other.gameObject().getComponent<fz::Rigidbody2D>();
    if (!mine || !isDynamic(body) || body == mine) return;
    fz::Vec2 toward = transform().position() - other.gameObject().transform().position();
    if (toward.lengthSquared() == 0.0f) return;
    fz::Vec2 pull = toward.normalized() * force;
    body->addForce(pull);
    // Equal and opposite to the pull on the other body, so the pair gains no net momentum. The
    // size is the same at any distance inside the trigger.
    mine->addForce(-pull);
}

namespace {
const fz::ComponentRegistration<Adhesive> registration("Adhesive", [](auto& type) {
    type.field("force", &Adhesive::force).field("forceOnStatic", &Adhesive::forceOnStatic);
});
}  // namespace

}  // namespace fizzle
