#pragma once

#include "engine/physics/Joint2D.h"

namespace fz {

// Pins a point of this body to a point of the connected body (or of the world), free to
// turn. The joint angle is this body's rotation relative to the connected one since the
// joint was made, counter-clockwise positive; a positive motor speed turns this body
// counter-clockwise relative to the connected one. Scene files give "limits" as {"min", "max"}
// in degrees, and may set both motor values at once: "motor": {"motorSpeed", "maxMotorTorque"}.
class HingeJoint2D : public Joint2D {
public:
    // In this object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // In the connected object's local space (world space without a connected body).
    // With autoConfigureConnectedAnchor it is set, when the joint is made, to where the
    // anchor is then.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool automatic);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    float motorSpeed() const { return motorSpeed_; }
    void setMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMaxMotorTorque(float torque);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* createJoint(b2Body& connected, b2Body& own, Rigidbody2D* connectedBody) override;

private:
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 359.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 10000.0f;
};

}  // namespace fz
