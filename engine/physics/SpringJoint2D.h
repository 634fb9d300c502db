#pragma once

#include "engine/physics/Joint2D.h"

namespace fz {

// Keeps the anchors `distance` apart like a spring of the given frequency (Hz) and
// damping ratio; a frequency of 0 makes it a rigid rod.
class SpringJoint2D : public Joint2D {
public:
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureAnchor_; }
    void setAutoConfigureConnectedAnchor(bool automatic);
    // The rest length. With autoConfigureDistance it is set, when the joint is made, to
    // the anchors' distance then.
    float distance() const { return distance_; }
    void setDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool automatic);
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

protected:
    b2Joint* createJoint(b2Body& connected, b2Body& own, Rigidbody2D* connectedBody) override;
    // Stiffness follows the bodies' masses, which may change at any time.
    void beforeStep() override;

private:
    void applyLengths();

    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureAnchor_ = false;
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace fz
