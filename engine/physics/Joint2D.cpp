/*
 * Keeps a Box2D joint in line with a component that can be enabled, changed or destroyed at
 * different times. Enabling only registers the component with PhysicsWorld; build() creates the
 * joint later and returns early while one exists. Setters here drop the joint instead of editing
 * it, so the next build() picks up the new values. A non-null world_ doubles as the mark of being
 * registered.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

Joint2D::~Joint2D() {
    // Normally gone in onDisable; this covers an engine torn down around a live joint.
    if (!world_) return;
    destroyJoint();
    world_->remove(*this);
}

void Joint2D::onEnable() {
    if (world_) return;
    world_ = &gameObject().scene().engine().system<PhysicsWorld>();
    world_->add(*this);
}

void Joint2D::onDisable() {
    if (!world_) return;
    // Needs world_ to reach Box2D, so it runs before world_ is cleared; otherwise the b2Joint
    // would stay behind with user data pointing at this component.
    destroyJoint();
    world_->remove(*this);
    world_ = nullptr;
}

void Joint2D::destroyJoint() {
    if (world_ && joint_) world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::rebuild() {
    destroyJoint();
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    connectedRequested_ = body != nullptr;
    rebuild();
}

void Joint2D::setEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return getComponent<Rigidbody2D>();
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_ || !world_) return {};
    // Box2D takes the inverse time step: a step of 0.02 s passes 50, which turns the step's
    // impulse into a force.
    return toVec(joint_->GetReactionForce(1.0f / world_->lastStepSeconds()));
}

float Joint2D::reactionTorque() const {
    if (!joint_ || !world_) return 0.0f;
    return joint_->GetReactionTorque(1.0f / world_->lastStepSeconds());
}

Vec2 Joint2D::worldPoint(const Rigidbody2D* body, Vec2 local) {
    return body ? body->transform().transformPoint(local) : local;
}

Vec2 Joint2D::localPoint(const Rigidbody2D* body, Vec2 world) {
    return body ? body->transform().inverseTransformPoint(world) : world;
}

void Joint2D::build() {
    if (joint_ || broken_ || !world_) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own) {
        // Both error paths share this flag, so a joint that is retried step after step logs one
        // message, not a stream.
        if (!warnedNoBody_)
            logError("{}: a joint needs a Rigidbody2D on its object", gameObject().name());
        warnedNoBody_ = true;
        return;
    }
    Rigidbody2D* connected = connectedBody_.get();
    // The body it was tied to is gone: hold nothing rather than pin to the world.
    if (connectedRequested_ && !connected) return;
    if (connected == own) {
        if (!warnedNoBody_)
            logError("{}: a joint cannot connect a body to itself", gameObject().name());
        warnedNoBody_ = true;
        return;
    }
    // Bodies not awake yet: try again next step.
    if (!own->body() || (connected && !connected->body())) return;
    b2Body& connectedBody = connected ? *connected->body() : world_->ground();
    joint_ = createJoint(connectedBody, *own->body(), connected);
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

}  // namespace fz
