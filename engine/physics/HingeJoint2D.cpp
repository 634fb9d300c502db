#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsFieldReaders.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

namespace {

// The cast is unchecked and relies on joint_ having come from this class's createJoint().
b2RevoluteJoint* revolute(b2Joint* joint) {
    return static_cast<b2RevoluteJoint*>(joint);
}

}  // namespace

// Box2D fixes a revolute joint's anchors when the joint is created, so a live one cannot simply
// take the new value.
void HingeJoint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    rebuild();
}

void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    rebuild();
}

void HingeJoint2D::setAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigure_ = automatic;
    rebuild();
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) revolute(joint_)->EnableLimit(use);
}

// Takes the angles in either order, because Box2D requires the lower limit not to exceed the
// upper: 30 and -10 become -10 to 30.
void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = std::min(lowerDegrees, upperDegrees);
    upperAngle_ = std::max(lowerDegrees, upperDegrees);
    if (joint_) revolute(joint_)->SetLimits(lowerAngle_ * kDegToRad, upperAngle_ * kDegToRad);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) revolute(joint_)->EnableMotor(use);
}

void HingeJoint2D::setMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (joint_) revolute(joint_)->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint2D::setMaxMotorTorque(float torque) {
    maxMotorTorque_ = std::max(torque, 0.0f);
    if (joint_) revolute(joint_)->SetMaxMotorTorque(maxMotorTorque_);
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? revolute(joint_)->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint_ ? revolute(joint_)->GetJointSpeed() * kRadToDeg : 0.0f;
}

b2Joint* HingeJoint2D::createJoint(b2Body& connected, b2Body& own, Rigidbody2D* connectedBody) {
    Vec2 worldAnchor = worldPoint(attachedRigidbody(), anchor_);
    Vec2 worldConnected = worldPoint(connectedBody, connectedAnchor_);
    // Overwrites connectedAnchor_ with this side's anchor as seen from the connected body, so both
    // world anchors coincide and the joint starts with nothing to pull together.
    if (autoConfigure_) {
        connectedAnchor_ = localPoint(connectedBody, worldAnchor);
        worldConnected = worldAnchor;
    }
    b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = connected.GetLocalPoint(toB2(worldConnected));
    def.localAnchorB = own.GetLocalPoint(toB2(worldAnchor));
    // Makes the angle at creation zero, so limits and jointAngle() count from that pose. With own
    // at 90 degrees and connected at 30 the reference is 60, and turning own to 100 reads as 10.
    def.referenceAngle = own.GetAngle() - connected.GetAngle();
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    def.lowerAngle = lowerAngle_ * kDegToRad;
    def.upperAngle = upperAngle_ * kDegToRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    return own.GetWorld()->CreateJoint(&def);
}

namespace {

void describe(ComponentRegistry::Builder<HingeJoint2D>& type) {
    using H = HingeJoint2D;
    using nlohmann::json;
    detail::jointFields(type);
    type.custom("useLimits",
                [](H& h, const json& j, LoadContext&) { h.setUseLimits(j.get<bool>()); })
        .custom("limits",
                [](H& h, const json& j, LoadContext&) {
                    h.setLimits(detail::numberOr(j, "min", h.lowerAngle()),
                                detail::numberOr(j, "max", h.upperAngle()));
                })
        .custom("useMotor", [](H& h, const json& j, LoadContext&) { h.setUseMotor(j.get<bool>()); })
        .custom("motorSpeed",
                [](H& h, const json& j, LoadContext&) { h.setMotorSpeed(readNumber<float>(j)); })
        .custom("maxMotorTorque", [](H& h, const json& j,
                                     LoadContext&) { h.setMaxMotorTorque(readNumber<float>(j)); })
        .custom("motor", [](H& h, const json& j, LoadContext&) {
            h.setMotorSpeed(detail::numberOr(j, "motorSpeed", h.motorSpeed()));
            h.setMaxMotorTorque(detail::numberOr(j, "maxMotorTorque", h.maxMotorTorque()));
        });
}

const ComponentRegistration<HingeJoint2D> registration("HingeJoint2D", describe);

}  // namespace

}  // namespace fz
