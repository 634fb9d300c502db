#include "engine/physics/SpringJoint2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsFieldReaders.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

namespace {

// Longer than any level, yet finite once divided by a step.
constexpr float kOpenLength = 100000.0f * b2_lengthUnitsPerMeter;

// The cast is unchecked: it relies on joint_ holding what createJoint made from a
// b2DistanceJointDef.
b2DistanceJoint* distanceJoint(b2Joint* joint) {
    return static_cast<b2DistanceJoint*>(joint);
}

}  // namespace

void SpringJoint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    rebuild();
}

void SpringJoint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    rebuild();
}

void SpringJoint2D::setAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureAnchor_ = automatic;
    rebuild();
}

void SpringJoint2D::setDistance(float distance) {
    // While autoConfigureDistance_ is on, this value lasts only until the next createJoint, which
    // measures the distance anew.
    distance_ = std::max(distance, 0.0f);
    applyLengths();
}

void SpringJoint2D::setAutoConfigureDistance(bool automatic) {
    autoConfigureDistance_ = automatic;
    rebuild();
}

void SpringJoint2D::setFrequency(float hertz) {
    frequency_ = std::max(hertz, 0.0f);
    applyLengths();
}

void SpringJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = std::max(ratio, 0.0f);
    applyLengths();
}

void SpringJoint2D::applyLengths() {
    // Setters may run before a joint exists, for instance during loading; the fields keep the
    // values and createJoint applies them.
    if (!joint_) return;
    b2DistanceJoint* joint = distanceJoint(joint_);
    // SetLength returns the length Box2D accepted, which the rod branch reuses for both limits.
    float length = joint->SetLength(std::max(distance_, b2_linearSlop));
    // Box2D clamps the minimum against the maximum, so the maximum goes first. The open end
    // stays finite: Box2D pushes toward it at (max - length) / dt, which must not overflow,
    // or a joint with no dynamic body on it (zero effective mass) turns that into NaN.
    if (frequency_ > 0.0f) {
        joint->SetMaxLength(kOpenLength);
        joint->SetMinLength(0.0f);
        float stiffness = 0.0f, damping = 0.0f;
        // Box2D wants stiffness and damping, not hertz and ratio, and the conversion needs both
        // bodies' masses. The same frequency therefore gives a heavier body a stiffer spring.
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, joint->GetBodyA(),
                          joint->GetBodyB());
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
    } else {
        // Equal limits make the rod rigid; with no stiffness or damping, nothing is left of the
        // spring.
        joint->SetMaxLength(length);
        joint->SetMinLength(length);
        joint->SetStiffness(0.0f);
        joint->SetDamping(0.0f);
    }
}

void SpringJoint2D::beforeStep() {
    applyLengths();
}

b2Joint* SpringJoint2D::createJoint(b2Body& connected, b2Body& own, Rigidbody2D* connectedBody) {
    Vec2 worldAnchor = worldPoint(attachedRigidbody(), anchor_);
    Vec2 worldConnected = worldPoint(connectedBody, connectedAnchor_);
    if (autoConfigureAnchor_) {
        // The connected anchor is moved onto this body's anchor and stored in the connected body's
        // space. If the distance is automatic too, it then measures 0, and def.length is raised to
        // b2_linearSlop.
        connectedAnchor_ = localPoint(connectedBody, worldAnchor);
        worldConnected = worldAnchor;
    }
    // Must follow the anchor step, since it measures the final anchors: (0, 0) and (3, 4) give 5.
    if (autoConfigureDistance_) distance_ = (worldConnected - worldAnchor).length();
    b2DistanceJointDef def;
    // A is the connected body and B this one; the local anchors below must keep to the same sides.
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = connected.GetLocalPoint(toB2(worldConnected));
    def.localAnchorB = own.GetLocalPoint(toB2(worldAnchor));
    def.collideConnected = enableCollision();
    def.length = std::max(distance_, b2_linearSlop);
    b2Joint* made = own.GetWorld()->CreateJoint(&def);
    // Set before applyLengths, which returns at once while joint_ is null and would leave the
    // definition's default limits and no spring.
    joint_ = made;
    applyLengths();
    return made;
}

namespace {

void describe(ComponentRegistry::Builder<SpringJoint2D>& type) {
    using S = SpringJoint2D;
    using nlohmann::json;
    detail::jointFields(type);
    type.custom("distance", [](S& s, const json& j,
                               LoadContext&) { s.setDistance(detail::readPhysicsLength(j)); })
        .custom(
            "autoConfigureDistance",
            [](S& s, const json& j, LoadContext&) { s.setAutoConfigureDistance(j.get<bool>()); })
        .custom("frequency",
                [](S& s, const json& j, LoadContext&) { s.setFrequency(readNumber<float>(j)); })
        .custom("dampingRatio",
                [](S& s, const json& j, LoadContext&) { s.setDampingRatio(readNumber<float>(j)); });
}

const ComponentRegistration<SpringJoint2D> registration("SpringJoint2D", describe);

}  // namespace

}  // namespace fz
