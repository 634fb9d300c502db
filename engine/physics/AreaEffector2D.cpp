/*
 * Collects the bodies that trigger callbacks report inside the area, then pushes them in the next
 * fixed step. The list is emptied after each push, so a body must be reported again to be pushed
 * again. Enabling also schedules one wake-up of overlapping bodies.
 */
#include "engine/physics/AreaEffector2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

// With forceAngle 30 on an object turned by 60, the force points along 90 degrees: magnitude 10
// gives about (0, 10).
Vec2 AreaEffector2D::worldForce() const {
    float degrees = forceAngle + (useGlobalAngle ? 0.0f : transform().rotation());
    float radians = degrees * kDegToRad;
    return Vec2{std::cos(radians), std::sin(radians)} * forceMagnitude;
}

void AreaEffector2D::noteInside(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || body->bodyType() != RigidbodyType2D::Dynamic) return;
    for (const Ref<Rigidbody2D>& seen : inside_)
        if (seen.get() == body) return;
    inside_.emplace_back(body);
}

void AreaEffector2D::fixedUpdate() {
    if (wakePending_) {
        wakePending_ = false;
        for (Collider2D* area : gameObject().getComponents<Collider2D>())
            Physics2D::world().wakeBodiesOverlapping(*area);
    }
    Vec2 force = worldForce();
    for (const Ref<Rigidbody2D>& seen : inside_) {
        // The body may have been destroyed or changed type since it was noted.
        Rigidbody2D* body = seen.get();
        if (body && body->bodyType() == RigidbodyType2D::Dynamic) body->addForce(force);
    }
    inside_.clear();
}

namespace {
const ComponentRegistration<AreaEffector2D> registration("AreaEffector2D", [](auto& type) {
    type.field("forceAngle", &AreaEffector2D::forceAngle)
        .field("forceMagnitude", &AreaEffector2D::forceMagnitude)
        .field("useGlobalAngle", &AreaEffector2D::useGlobalAngle);
});
}  // namespace

}  // namespace fz
