#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsFieldReaders.h"
#include "engine/physics/PhysicsWorld.h"

namespace fz {

namespace {

// Box2D treats a dynamic body of zero mass as having mass 1, so setMass() stops at this small
// value instead.
constexpr float kMinMass = 1e-4f;

// The two enums are numbered differently, so a cast would be wrong: Static is 2 here, while 2 is
// the dynamic type in Box2D.
b2BodyType toB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally gone in onDestroy; this covers an engine torn down around a live body.
    if (world_ && body_) {
        world_->world().DestroyBody(body_);
        world_->remove(*this);
    }
}

void Rigidbody2D::awake() {
    world_ = &gameObject().scene().engine().system<PhysicsWorld>();
    // Registering comes before createBody(), because add() may replace an empty Box2D world and
    // would take a body made earlier with it.
    world_->add(*this);
    createBody();
    adoptColliders();
}

void Rigidbody2D::createBody() {
    Transform& t = transform();
    Vec2 position = t.position();
    float rotation = t.rotation();
    if (!withinPhysicsReach(position) || !std::isfinite(rotation)) {
        logError(
            "{}: rigid body placed at ({:g}, {:g}) turned {:g}, which the physics cannot "
            "take; it starts at the origin",
            gameObject().name(), position.x, position.y, rotation);
        position = {};
        rotation = 0.0f;
    }
    b2BodyDef def;
    def.type = toB2(bodyType_);
    def.position = fz::toB2(position);
    def.angle = rotation * kDegToRad;
    def.linearVelocity = fz::toB2(initialVelocity_);
    def.angularVelocity = initialAngularVelocity_ * kDegToRad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);
    syncedPosition_ = previousPosition_ = currentPosition_ = t.position();
    syncedRotation_ = previousRotation_ = currentRotation_ = t.rotation();
    updateMass();
}

// Colliders made before this body (or hosted by a body further up) move onto it.
void Rigidbody2D::adoptColliders() {
    // Skips colliders already on this body and those for which findHost() names another one, such
    // as a child with its own Rigidbody2D.
    for (Collider2D* collider : gameObject().getComponentsInChildren<Collider2D>()) {
        if (collider->live() && collider->host_ != this && collider->findHost() == this)
            collider->reattach();
    }
}

void Rigidbody2D::onEnable() {
    running_ = true;
    applyRunning();
}

void Rigidbody2D::onDisable() {
    running_ = false;
    applyRunning();
}

// The one place that enables or disables the Box2D body. Both flags have to be true, so
// setSimulated(true) on a disabled component changes nothing until onEnable().
void Rigidbody2D::applyRunning() {
    if (!body_) return;
    bool enabled = running_ && simulated_;
    if (enabled == body_->IsEnabled()) return;
    // What hung on or leant against this body may be asleep; it must notice the body is gone.
    if (!enabled) wakeNeighbours();
    // Disabling destroys the body's contacts, so the neighbours could no longer be found through
    // the contact list after this line.
    body_->SetEnabled(enabled);
}

// Needs a live body_. Contact edges also cover pairs whose boxes overlap without touching, so a
// body that is merely close may be woken too.
void Rigidbody2D::wakeNeighbours() {
    for (b2JointEdge* edge = body_->GetJointList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}

void Rigidbody2D::onDestroy() {
    if (!world_ || !body_) return;
    // The list is taken first, while host_ still points here, and serves both loops below.
    std::vector<Collider2D*> hosted = world_->collidersOn(*this);
    // DestroyBody() frees the fixtures along with the body, so colliders have to let go of theirs
    // before it.
    for (Collider2D* collider : hosted) collider->detach(false);
    world_->world().DestroyBody(body_);
    body_ = nullptr;
    // Off the list before the colliders look for a new home.
    world_->remove(*this);
    // Colliders that stay (only this component went) find another body or stand alone.
    for (Collider2D* collider : hosted) {
        if (collider->live()) collider->attach();
    }
    // Together with the null body_, this keeps the destructor from cleaning up a second time.
    world_ = nullptr;
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    // SetType() recomputes the mass from the fixtures, so it is set again. For a kinematic or
    // static body updateMass() does nothing; mass_ is kept and applied when the body turns
    // dynamic.
    body_->SetType(toB2(type));
    updateMass();
}

// Passing false makes the body dynamic even if it was static before.
void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::setMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    updateMass();
}

// Negative and non-finite values become 0, which hands the inertia back to the colliders.
void Rigidbody2D::setInertia(float inertia) {
    inertia_ = std::isfinite(inertia) ? std::max(inertia, 0.0f) : 0.0f;
    updateMass();
}

// Example: unit squares centred at x = 0 and x = 2, with mass_ 4. The area is 2 and the centre x =
// 1. Inertia about the origin is 1/6 + (1/6 + 4) = 4.33; taking off 2 · 1² leaves 2.33, and
// scaling by 4 / 2 gives 4.67 about the centre. Box2D is handed 4.67 + 4 · 1² = 8.67.
void Rigidbody2D::updateMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Shape area and inertia at density 1, then scaled to the mass asked for.
    float area = 0.0f, inertia = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        // Fixtures without density add neither mass nor inertia and do not shift the centre.
        if (f->GetDensity() <= 0.0f) continue;
        b2MassData part;
        f->GetMassData(&part);
        area += part.mass;
        weighted += part.mass * part.center;
        inertia += part.I;
    }
    // Without solid fixtures the centre stays at the body's origin, and only an inertia set by
    // hand lets the body turn.
    b2Vec2 center(0.0f, 0.0f);
    float central = 0.0f;  // about the centre of mass
    if (area > 0.0f) {
        center = (1.0f / area) * weighted;
        // The parallel axis theorem moves the inertia from the origin to the centre of mass, then
        // mass_ / area scales it from density 1.
        central = (inertia - area * b2Dot(center, center)) * (mass_ / area);
    }
    if (inertia_ > 0.0f) central = inertia_;
    b2MassData data;
    data.mass = mass_;
    data.center = center;
    // Zero inertia means torques do not turn the body. Box2D subtracts the centre's share again
    // and expects a positive rest, so the limit below grows with that share to keep rounding from
    // eating up a tiny value.
    data.I = 0.0f;
    // Box2D wants it about the origin; a shape too thin to turn gets none.
    if (central > 1e-7f * (1.0f + mass_ * b2Dot(center, center)))
        data.I = central + mass_ * b2Dot(center, center);
    body_->SetMassData(&data);
}

// Before awake() this is the velocity the body will start with.
Vec2 Rigidbody2D::velocity() const {
    return body_ ? toVec(body_->GetLinearVelocity()) : initialVelocity_;
}

// A non-finite value is dropped and the previous velocity stays.
void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!isFinite(velocity)) return;
    initialVelocity_ = velocity;
    if (body_) body_->SetLinearVelocity(fz::toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : initialAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    initialAngularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (!std::isfinite(drag)) return;  // Box2D asserts on it
    linearDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;  // Box2D asserts on it
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body would not notice the new scale.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    applyRunning();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    // SetFixedRotation() also recomputes the mass from the fixtures and zeroes the angular
    // velocity, so mass_ has to be applied again.
    body_->SetFixedRotation(freeze);
    updateMass();
}

void Rigidbody2D::setMaterial(std::optional<PhysicsMaterial2D> material) {
    material_ = material;
    materialChanged();
}

void Rigidbody2D::materialChanged() {
    if (!world_ || !body_) return;
    // Before the body exists there are no hosted colliders to update, hence the early return.
    for (Collider2D* collider : world_->collidersOn(*this)) collider->applyMaterial();
}

// Without a body the push is lost, not kept for later. For mass 2, an impulse of 4 changes the
// velocity by 2 at once, while a force of 4 adds 0.04 over a step of 0.02. Both wake the body.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !isFinite(force)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(fz::toB2(force), true);
    else
        body_->ApplyForceToCenter(fz::toB2(force), true);
}

// A push off the centre of mass also turns the body: (0, 3) applied 2 units to its right gives a
// torque of 6.
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || !isFinite(force) || !isFinite(worldPoint)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(fz::toB2(force), fz::toB2(worldPoint), true);
    else
        body_->ApplyForce(fz::toB2(force), fz::toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? toVec(body_->GetPosition()) : transform().position();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::setPosition(Vec2 position) {
    if (!withinPhysicsReach(position)) {
        logError("{}: rigid body not moved to ({:g}, {:g}), beyond the {:g} m the physics takes",
                 gameObject().name(), position.x, position.y, kMaxPhysicsLength);
        return;
    }
    transform().setPosition(position);
    if (body_) teleport(transform().position(), transform().rotation());
}

void Rigidbody2D::setRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    transform().setRotation(degrees);
    if (body_) teleport(transform().position(), transform().rotation());
}

void Rigidbody2D::movePosition(Vec2 position) {
    if (withinPhysicsReach(position)) movePosition_ = position;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (std::isfinite(degrees)) moveRotation_ = degrees;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? toVec(body_->GetWorldCenter()) : transform().position();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

// Needs a live body_. Setting the previous pose as well keeps drawing from sliding the body
// between the old and the new place.
void Rigidbody2D::teleport(Vec2 position, float degrees) {
    body_->SetTransform(fz::toB2(position), degrees * kDegToRad);
    syncedPosition_ = previousPosition_ = currentPosition_ = position;
    syncedRotation_ = previousRotation_ = currentRotation_ = degrees;
    // Whatever rested on it must notice.
    if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
    // The contact list still describes the old place until the next step, so this reaches the
    // bodies being left behind.
    wakeNeighbours();
}

void Rigidbody2D::beforeStep(float dt) {
    if (!body_) return;
    // Comes first, so that a move target is measured from where game code last put the body.
    syncTransform();
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
    restoreVelocity_ = false;
    if ((movePosition_ || moveRotation_) && body_->GetType() != b2_staticBody && dt > 0.0f) {
        // Both velocities are saved even if only one target is set, as afterStep() restores both.
        // The angular one is kept in radians, unlike the public accessors.
        velocityBeforeMove_ = toVec(body_->GetLinearVelocity());
        angularVelocityBeforeMove_ = body_->GetAngularVelocity();
        restoreVelocity_ = true;
        // The velocity that covers the distance in exactly one step: from x = 1 to 1.5 with dt
        // 0.02 it is 25 units per second.
        if (movePosition_)
            body_->SetLinearVelocity(fz::toB2((*movePosition_ - toVec(body_->GetPosition())) / dt));
        // The difference is not wrapped: from 350 degrees, a target of 10 turns back by 340, while
        // 370 turns forward by 20.
        if (moveRotation_)
            body_->SetAngularVelocity((*moveRotation_ * kDegToRad - body_->GetAngle()) / dt);
        // Box2D does not move sleeping bodies, even with a velocity set.
        body_->SetAwake(true);
    }
    // Cleared even if a static body ignored them, so an old target cannot take effect after a
    // change of type.
    movePosition_.reset();
    moveRotation_.reset();
}

void Rigidbody2D::syncTransform() {
    if (!body_) return;
    Transform& t = transform();
    Vec2 position = t.position();
    float rotation = t.rotation();
    if (position != syncedPosition_ || rotation != syncedRotation_) {
        if (withinPhysicsReach(position) && std::isfinite(rotation)) {
            teleport(position, rotation);
        } else {
            if (!isFinite(position) || !std::isfinite(rotation)) {
                logError("{}: ignoring a non-finite transform for its rigid body",
                         gameObject().name());
            } else {
                logError(
                    "{}: ignoring a transform at ({:g}, {:g}) for its rigid body, beyond the "
                    "{:g} m the physics takes",
                    gameObject().name(), position.x, position.y, kMaxPhysicsLength);
            }
            syncedPosition_ = position;
            syncedRotation_ = rotation;
        }
    }
}

void Rigidbody2D::afterStep() {
    if (!body_) return;
    // The velocity used for the move must not outlive its step, or the body would coast on. What
    // collisions did to the velocity during this step is dropped with it.
    if (restoreVelocity_) {
        body_->SetLinearVelocity(fz::toB2(velocityBeforeMove_));
        body_->SetAngularVelocity(angularVelocityBeforeMove_);
        restoreVelocity_ = false;
    }
    // Static and disabled bodies follow their transform, so nothing is written back for them.
    if (!body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
    Transform& t = transform();
    currentPosition_ = toVec(body_->GetPosition());
    currentRotation_ = body_->GetAngle() * kRadToDeg;
    t.setPosition(currentPosition_);
    t.setRotation(currentRotation_);
    // Read back from the transform rather than copied from the body, since the conversion through
    // a parent may round.
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
}

namespace {

using nlohmann::json;

RigidbodyType2D readBodyType(const json& j) {
    if (j.is_number()) {
        int value = readNumber<int>(j);
        if (value < 0 || value > 2)
            throw std::invalid_argument("bodyType " + std::to_string(value));
        return static_cast<RigidbodyType2D>(value);
    }
    std::string name = detail::lowered(j.get<std::string>());
    if (name == "dynamic") return RigidbodyType2D::Dynamic;
    if (name == "kinematic") return RigidbodyType2D::Kinematic;
    if (name == "static") return RigidbodyType2D::Static;
    throw std::invalid_argument("bodyType " + name);
}

void describe(ComponentRegistry::Builder<Rigidbody2D>& type) {
    using R = Rigidbody2D;
    auto drag = [](R& r, const json& j, LoadContext&) { r.setLinearDrag(readNumber<float>(j)); };
    type.custom("bodyType",
                [](R& r, const json& j, LoadContext&) { r.setBodyType(readBodyType(j)); })
        .custom("isKinematic",
                [](R& r, const json& j, LoadContext&) { r.setIsKinematic(j.get<bool>()); })
        .custom("mass", [](R& r, const json& j, LoadContext&) { r.setMass(readNumber<float>(j)); })
        .custom("inertia",
                [](R& r, const json& j, LoadContext&) { r.setInertia(readNumber<float>(j)); })
        .custom("linearDrag", drag)
        .custom("drag", drag)
        .custom("angularDrag",
                [](R& r, const json& j, LoadContext&) { r.setAngularDrag(readNumber<float>(j)); })
        .custom("gravityScale",
                [](R& r, const json& j, LoadContext&) { r.setGravityScale(readNumber<float>(j)); })
        .custom("simulated",
                [](R& r, const json& j, LoadContext&) { r.setSimulated(j.get<bool>()); })
        .custom("freezeRotation",
                [](R& r, const json& j, LoadContext&) { r.setFreezeRotation(j.get<bool>()); })
        .custom("velocity", [](R& r, const json& j,
                               LoadContext& ctx) { r.setVelocity(detail::readVec2(j, ctx)); })
        .custom("angularVelocity", [](R& r, const json& j,
                                      LoadContext&) { r.setAngularVelocity(readNumber<float>(j)); })
        .custom("material",
                [](R& r, const json& j, LoadContext&) { r.setMaterial(detail::readMaterial(j)); });
}

// Constructed during static initialization, which registers the component type under the name used
// in scene files.
const ComponentRegistration<Rigidbody2D> registration("Rigidbody2D", describe);

}  // namespace

}  // namespace fz
