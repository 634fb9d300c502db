#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

namespace {

// Serials rise in order of construction and are not reused.
uint64_t nextSerial = 1;
// A collider on a child of its body drifts by rounding as the body moves; only a real
// change of its place on the body refits it.
constexpr float kPlaceTolerance = 1e-4f;
// In degrees, like the transform's rotation.
constexpr float kAngleTolerance = 1e-3f;

}  // namespace

// Scale, then turn, then shift. With scale (2, 1), rotation 90 and position (1, 0), local (1, 0)
// becomes (2, 0), then (0, 2), then (1, 2).
Vec2 Collider2D::ShapeFrame::toBody(Vec2 local) const {
    return position + rotated(fz::scaled(local, scale), rotation);
}

// Absolute values keep a mirrored object's radius positive: scale (2, -3) gives 3.
float Collider2D::ShapeFrame::radiusScale() const {
    return std::max(std::abs(scale.x), std::abs(scale.y));
}

// Scale is compared exactly, since it is not derived from the body's motion and does not pick up
// its rounding.
bool Collider2D::ShapeFrame::near(const ShapeFrame& other) const {
    return std::abs(position.x - other.position.x) <= kPlaceTolerance &&
           std::abs(position.y - other.position.y) <= kPlaceTolerance &&
           std::abs(rotation - other.rotation) <= kAngleTolerance && scale == other.scale;
}

Collider2D::Collider2D() : serial_(nextSerial++) {}

Collider2D::~Collider2D() {
    // Normally out of the world since onDisable; this covers an engine torn down around it.
    if (!world_) return;
    // Fixtures go first, while the body they belong to still exists. No exits are reported from
    // here.
    destroyFixtures();
    if (ownBody_) world_->world().DestroyBody(ownBody_);
    world_->remove(*this);
}

void Collider2D::onEnable() {
    // world_ is still set when an exit callback re-enables the collider during onDisable; then it
    // only attaches again and keeps its registration.
    if (!world_) {
        world_ = &gameObject().scene().engine().system<PhysicsWorld>();
        world_->add(*this);
    }
    if (!body_) attach();
}

void Collider2D::onDisable() {
    if (!world_) return;
    detach(true);
    // An exit callback may have switched it back on.
    if (isActiveAndEnabled()) return;
    world_->remove(*this);
    world_ = nullptr;
}

Rigidbody2D* Collider2D::findHost() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // The nearest Rigidbody2D ends the search even when it has no Box2D body yet; the collider
        // then counts as having no host rather than joining one further up.
        if (Rigidbody2D* body = t->gameObject().getComponent<Rigidbody2D>())
            return body->body_ ? body : nullptr;
    }
    return nullptr;
}

Collider2D::ShapeFrame Collider2D::currentFrame() const {
    const Transform& t = transform();
    ShapeFrame frame;
    frame.scale = t.lossyScale();
    // On the body's own object, or on its own static body, the body already carries the pose, so
    // only the scale remains. For a child the pose is taken relative to the body: body at (2, 0)
    // turned by 90, collider at (2, 1), gives position (1, 0).
    if (host_ && &host_->gameObject() != &gameObject()) {
        const Transform& bodyTransform = host_->transform();
        frame.position =
            rotated(t.position() - bodyTransform.position(), -bodyTransform.rotation());
        frame.rotation = t.rotation() - bodyTransform.rotation();
    }
    return frame;
}

void Collider2D::attach() {
    host_ = findHost();
    if (host_) {
        body_ = host_->body_;
    } else {
        Transform& t = transform();
        Vec2 position = t.position();
        float rotation = t.rotation();
        if (!isFinite(position) || !std::isfinite(rotation)) {
            logError("{}: collider placed at a non-finite pose, using the origin",
                     gameObject().name());
            position = {};
            rotation = 0.0f;
        } else if (!withinPhysicsReach(position)) {
            logError(
                "{}: collider placed at ({:g}, {:g}), beyond the {:g} m the physics takes; "
                "using the origin",
                gameObject().name(), position.x, position.y, kMaxPhysicsLength);
            position = {};
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(position);
        def.angle = rotation * kDegToRad;
        ownBody_ = body_ = world_->world().CreateBody(&def);
        ownSyncedPosition_ = t.position();
        ownSyncedRotation_ = t.rotation();
    }
    frame_ = currentFrame();
    createFixtures();
    if (host_) host_->updateMass();
}

void Collider2D::detach(bool reportExits) {
    std::function<void()> owed;
    // The exits are gathered while the fixtures still exist but sent last, when the collider is
    // fully detached and the host's mass is up to date.
    if (reportExits) owed = world_->contacts().removeCollider(*this);
    Rigidbody2D* oldHost = host_;
    destroyFixtures();
    if (ownBody_) {
        world_->world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    body_ = nullptr;
    if (oldHost && oldHost->body_) oldHost->updateMass();
    // host_ still names the old body while the exits go out.
    if (owed) owed();
    // A callback may have attached the collider again; its new host must then be kept.
    if (!body_) host_ = nullptr;
}

void Collider2D::reattach() {
    detach(false);
    if (live() && !body_) attach();
}

void Collider2D::createFixtures() {
    if (!body_ || !shapeWithinReach()) return;
    PhysicsMaterial2D material = effectiveMaterial();
    addShapes(frame_, [&](const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        // Triggers carry no mass: a large sensing area must not shift the body's centre.
        def.density = isTrigger_ ? 0.0f : 1.0f;
        def.friction = material.friction;
        def.restitution = material.bounciness;
        def.isSensor = isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body_->CreateFixture(&def));
    });
}

bool Collider2D::shapeWithinReach() {
    // Every point of the shape lies within this distance of its body's origin.
    float farthest = frame_.position.length() + reach() * frame_.radiusScale();
    if (farthest <= kMaxPhysicsLength) return true;  // NaN is not
    if (!reachReported_) {
        logError(
            "{}: collider shape reaches {:g} m from its body, beyond the {:g} m the physics "
            "takes (its size, offset or scale): left out",
            gameObject().name(), farthest, kMaxPhysicsLength);
        reachReported_ = true;
    }
    return false;
}

void Collider2D::destroyFixtures() {
    // The list is emptied before Box2D is called, because destroying a fixture ends its contacts
    // and can call listeners, which must not find dying fixtures here.
    auto fixtures = std::move(fixtures_);
    fixtures_.clear();
    for (b2Fixture* fixture : fixtures) body_->DestroyFixture(fixture);
}

void Collider2D::fixtureGone(b2Fixture* fixture) {
    // Only a destroyed body takes fixtures with it: the collider is out of the world.
    std::erase(fixtures_, fixture);
    // Box2D is already destroying this body, so the pointers are dropped to keep it from being
    // destroyed or used again later.
    if (ownBody_ == fixture->GetBody()) ownBody_ = nullptr;
    if (body_ == fixture->GetBody()) {
        body_ = nullptr;
        host_ = nullptr;
    }
}

void Collider2D::shapeChanged() {
    if (!body_) return;
    // Rebuilding ends the fixtures' running contacts, which is why small drift is filtered out
    // before this is reached.
    destroyFixtures();
    createFixtures();
    if (host_) host_->updateMass();
}

void Collider2D::refresh() {
    if (body_) beforeStep();
}

void Collider2D::beforeStep() {
    if (!body_) return;
    Transform& t = transform();
    if (ownBody_) {
        Vec2 position = t.position();
        float rotation = t.rotation();
        if ((position != ownSyncedPosition_ || rotation != ownSyncedRotation_) &&
            withinPhysicsReach(position) && std::isfinite(rotation)) {
            ownBody_->SetTransform(toB2(position), rotation * kDegToRad);
            for (b2ContactEdge* edge = ownBody_->GetContactList(); edge; edge = edge->next)
                edge->other->SetAwake(true);
        }
        ownSyncedPosition_ = position;
        ownSyncedRotation_ = rotation;
    } else if (host_ && &host_->gameObject() != &gameObject() && !t.isChildOf(host_->transform())) {
        reattach();  // moved out from under its body
        return;
    }
    ShapeFrame now = currentFrame();
    if (!now.near(frame_)) {
        frame_ = now;
        shapeChanged();
    }
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (!body_) return;
    // A different kind of contact: the old ones end and new ones begin.
    detach(true);
    // An exit callback may have disabled the collider or already attached it again.
    if (live() && !body_) attach();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setMaterial(std::optional<PhysicsMaterial2D> material) {
    material_ = material;
    applyMaterial();
}

// The collider's own material wins, then the host body's, then the defaults.
PhysicsMaterial2D Collider2D::effectiveMaterial() const {
    if (material_) return *material_;
    if (host_ && host_->material()) return *host_->material();
    return {};
}

void Collider2D::applyMaterial() {
    if (!body_) return;
    PhysicsMaterial2D material = effectiveMaterial();
    // Changed in place rather than rebuilt, so touching contacts carry on without a break.
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetFriction(material.friction);
        fixture->SetRestitution(material.bounciness);
    }
    // Contacts mix the materials when they start; running ones mix again.
    auto self = reinterpret_cast<uintptr_t>(this);
    // The list covers the whole body, which other colliders may share, hence the filter. Box2D
    // mixes friction as a geometric mean: 0.9 against 0.4 gives 0.6.
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA()->GetUserData().pointer == self ||
            contact->GetFixtureB()->GetUserData().pointer == self) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

void Collider2D::setLayer(int layer) {
    // Out-of-range layers are clamped: 40 becomes 31 and -3 becomes 0.
    layer_ = std::clamp(layer, 0, 31);
}

Bounds2D Collider2D::bounds() const {
    // Without fixtures the result is a zero-size box at the object's position.
    if (fixtures_.empty()) {
        Vec2 p = transform().position();
        return {p, p};
    }
    const b2Transform& xf = body_->GetTransform();
    b2AABB total;
    total.lowerBound.SetZero();
    total.upperBound.SetZero();
    // The first box replaces the zero one; combining with it would stretch the bounds to the world
    // origin.
    bool first = true;
    for (b2Fixture* fixture : fixtures_) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, xf, child);
            // Polygons and edges carry a thin contact skin; the bounds are of the shape.
            if (shape->GetType() != b2Shape::e_circle) {
                b2Vec2 skin(shape->m_radius, shape->m_radius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            if (first)
                total = box;
            else
                total.Combine(box);
            first = false;
        }
    }
    return {toVec(total.lowerBound), toVec(total.upperBound)};
}

// Tests the fixtures where the body stands now, so a transform change not yet synced is not seen.
// Edge shapes contain no points.
bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](b2Fixture* f) { return f->TestPoint(toB2(worldPoint)); });
}

int Collider2D::sortKey() const {
    return world_ ? world_->sortKey(*this) : 0;
}

}  // namespace fz
