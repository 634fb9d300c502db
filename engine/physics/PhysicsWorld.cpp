/*
 * Runs one Box2D world at a fixed step and keeps lists of the bodies, colliders and joints
 * registered in it. The lists hold plain pointers, so a component has to be removed before it is
 * freed. fixedStep() takes poses and settings in, steps Box2D, writes poses out, and only then
 * reports contacts and broken joints, because game code may destroy components or register new
 * ones. beginFrame(), fixedStep() and afterUpdate() share accumulator_, the time not yet stepped,
 * from which interpolationAlpha() gets the blend for drawing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

namespace {

// The linear search makes a second registration harmless. Appending keeps the order of
// registration, which the step loops follow.
template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// contacts_ has to exist before makeWorld() runs, which installs it as the listener.
PhysicsWorld::PhysicsWorld() : contacts_(std::make_unique<ContactTracker>()) {
    makeWorld({0.0f, -9.81f});
}

// Frees the current world with all its bodies, so no component may still hold a Box2D pointer when
// this is called.
void PhysicsWorld::makeWorld(Vec2 gravity) {
    if (world_) {
        world_->SetContactListener(nullptr);
        world_->SetDestructionListener(nullptr);
    }
    world_ = std::make_unique<b2World>(toB2(gravity));
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(contacts_.get());
    // A default definition gives a static body at the origin. This one gets no fixtures and is the
    // single body startAfreshWhenEmpty() expects in an empty world.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

void PhysicsWorld::startAfreshWhenEmpty() {
    // Box2D hands out freed body and proxy slots again, so a reused world steps a level
    // differently after other levels: each scene's first body starts a world of its own.
    if (bodies_.empty() && colliders_.empty() && joints_.empty() && world_->GetBodyCount() == 1) {
        // Gravity is stored only in the Box2D world, so it has to be carried over to the new one.
        makeWorld(toVec(world_->GetGravity()));
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The scene goes first, so these are normally empty; never leave a component
    // pointing into a freed world.
    for (Rigidbody2D* body : bodies_) {
        // With both pointers null, the destructor of a Rigidbody2D that outlives this world skips
        // its own clean-up.
        body->body_ = nullptr;
        body->world_ = nullptr;
    }
    for (Collider2D* collider : colliders_) {
        collider->fixtures_.clear();
        collider->body_ = collider->ownBody_ = nullptr;
        collider->host_ = nullptr;
        collider->world_ = nullptr;
    }
    for (Joint2D* joint : joints_) {
        joint->joint_ = nullptr;
        joint->world_ = nullptr;
    }
    // world_ is declared before contacts_, so default destruction would free the listener first.
    // Detaching it and resetting the world here avoids that order.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
}

void PhysicsWorld::add(Rigidbody2D& body) {
    startAfreshWhenEmpty();
    addOnce(bodies_, body);
}

void PhysicsWorld::add(Collider2D& collider) {
    startAfreshWhenEmpty();
    addOnce(colliders_, collider);
}

// Does not restart the world itself, but a registered joint keeps a later body or collider from
// doing so.
void PhysicsWorld::add(Joint2D& joint) {
    addOnce(joints_, joint);
}

// Takes the body off the list only; destroying the Box2D body is up to the caller.
void PhysicsWorld::remove(Rigidbody2D& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

void PhysicsWorld::remove(Joint2D& joint) {
    std::erase(joints_, &joint);
}

// Returns a list of its own, so callers can detach or reattach colliders while walking it.
std::vector<Collider2D*> PhysicsWorld::collidersOn(const Rigidbody2D& body) const {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : colliders_) {
        if (collider->host_ == &body) found.push_back(collider);
    }
    return found;
}

Vec2 PhysicsWorld::gravity() const {
    return toVec(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!isFinite(gravity)) return;
    world_->SetGravity(toB2(gravity));
    // Sleeping bodies are not integrated and would ignore the new gravity until something else
    // woke them.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void PhysicsWorld::setSortKeyProvider(std::function<int(const Collider2D&)> provider) {
    sortKeyProvider_ = std::move(provider);
}

int PhysicsWorld::sortKey(const Collider2D& collider) const {
    return sortKeyProvider_ ? sortKeyProvider_(collider) : 0;
}

void PhysicsWorld::beginFrame() {
    // Mirrors the engine's fixed-step clock, for interpolationAlpha().
    accumulator_ += Time::deltaTime();
}

// With a step of 0.02, a leftover of 0.05 becomes 0; otherwise the alpha would stay clamped at 1.
void PhysicsWorld::afterUpdate() {
    // Still a whole step behind after the steps ran: the engine dropped the backlog.
    if (accumulator_ >= Time::fixedDeltaTime) accumulator_ = 0.0;
}

// With a step of 0.02, a frame of 0.05 followed by two steps leaves 0.01, which gives 0.5.
float PhysicsWorld::interpolationAlpha() const {
    if (Time::fixedDeltaTime <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>(accumulator_ / Time::fixedDeltaTime), 0.0f, 1.0f);
}

// If the transform no longer equals the synced pose, game code has moved it, and the new place is
// drawn at once instead of blended.
Vec2 PhysicsWorld::interpolatedPosition(const Rigidbody2D& body, float alpha) const {
    Vec2 now = body.transform().position();
    if (!body.body_ || body.bodyType_ == RigidbodyType2D::Static || now != body.syncedPosition_)
        return now;
    return lerp(body.previousPosition_, body.currentPosition_, std::clamp(alpha, 0.0f, 1.0f));
}

// Box2D angles do not wrap, so a plain blend works across a full turn: halfway from 350 to 370
// degrees is 360.
float PhysicsWorld::interpolatedRotation(const Rigidbody2D& body, float alpha) const {
    float now = body.transform().rotation();
    if (!body.body_ || body.bodyType_ == RigidbodyType2D::Static || now != body.syncedRotation_)
        return now;
    return lerp(body.previousRotation_, body.currentRotation_, std::clamp(alpha, 0.0f, 1.0f));
}

// Bodies go first, as in fixedStep(), so that colliders are refitted against poses already up to
// date.
void PhysicsWorld::syncTransforms() {
    for (Rigidbody2D* body : bodies_) body->syncTransform();
    for (Collider2D* collider : colliders_) collider->beforeStep();
}

void PhysicsWorld::wakeBodiesOverlapping(const Collider2D& collider) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* body = fixture->GetBody();
            if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
            // Returning true keeps the query going; false would stop it at the first fixture.
            return true;
        }
    } waker;
    for (b2Fixture* fixture : collider.fixtures_) {
        // A chain shape has one child per edge, each with its own box.
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            world_->QueryAABB(&waker, fixture->GetAABB(child));
    }
}

void PhysicsWorld::fixedStep(float dt) {
    // Later code divides by dt.
    if (dt <= 0.0f) return;
    lastStep_ = dt;
    accumulator_ -= dt;
    // Nothing below calls game code until the step is over.
    for (Rigidbody2D* body : bodies_) body->beforeStep(dt);
    for (Collider2D* collider : colliders_) collider->beforeStep();
    // build() may leave joint_ null, so the joint is checked again before it is used.
    for (Joint2D* joint : joints_) {
        joint->build();
        if (joint->joint_) joint->beforeStep();
    }

    contacts_->setInStep(true);
    world_->Step(dt, velocityIterations, positionIterations);
    contacts_->setInStep(false);

    // Poses are written before any callback, so game code sees the transforms of the step just
    // taken.
    writeBackPoses();
    std::vector<Ref<Joint2D>> broken = breakJoints(dt);
    contacts_->dispatch();
    reportJointBreaks(broken);
}

void PhysicsWorld::writeBackPoses() {
    // Parents first, so a child body's world pose is not shifted by its parent afterwards.
    std::vector<std::pair<int, Rigidbody2D*>> order;
    order.reserve(bodies_.size());
    for (Rigidbody2D* body : bodies_) order.emplace_back(depthOf(body->transform()), body);
    // A stable sort keeps bodies of equal depth in order of registration.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, body] : order) body->afterStep();
}

std::vector<Ref<Joint2D>> PhysicsWorld::breakJoints(float dt) {
    std::vector<Ref<Joint2D>> broken;
    // Box2D keeps impulses, and this factor turns them into forces: 2 N·s over a step of 0.02 is
    // 100 N.
    float inverseStep = 1.0f / dt;
    for (Joint2D* joint : joints_) {
        b2Joint* j = joint->joint_;
        // Joints on a disabled body are not solved, so their reaction would be left over from an
        // earlier step.
        if (!j || !j->GetBodyA()->IsEnabled() || !j->GetBodyB()->IsEnabled()) continue;
        float force = j->GetReactionForce(inverseStep).Length();
        float torque = std::abs(j->GetReactionTorque(inverseStep));
        // The comparison is strict, so a limit of infinity never breaks.
        if (force > joint->breakForce_ || torque > joint->breakTorque_) broken.emplace_back(joint);
    }
    // Joints are destroyed in a second pass, so joints_ cannot change while the loop above walks
    // it.
    for (auto& handle : broken) {
        Joint2D* joint = handle.get();
        joint->broken_ = true;
        joint->destroyJoint();
        joint->gameObject().scene().destroy(joint);
    }
    return broken;
}

void PhysicsWorld::reportJointBreaks(const std::vector<Ref<Joint2D>>& broken) {
    for (auto& handle : broken) {
        Joint2D* joint = handle.get();
        // A contact callback, or the report of an earlier joint, may have destroyed this one.
        if (!joint) continue;
        ContactTracker::deliverTo(
            joint->gameObject(), [&](Behaviour& b) { b.onJointBreak(*handle.get()); },
            [&] { return handle.get() != nullptr; });
    }
}

}  // namespace fz
