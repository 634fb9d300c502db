#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;

namespace fz {

class PhysicsWorld;
class Rigidbody2D;

// A Box2D joint between the Rigidbody2D on its object and connectedBody (null: the
// world). It is made at the first physics step after it is enabled or changed, so both
// bodies exist whatever order things were built in, and removed while disabled.
//
// After each step, a joint whose reaction force exceeds breakForce (or torque exceeds
// breakTorque) breaks: it stops acting at once, its component is destroyed, and the
// behaviours of its object get onJointBreak once. A joint whose connected body was set
// and has since been destroyed holds nothing (it does not fall back to the world).
//
// Scene files name connectedBody as {"ref": id}, and may write breakForce and breakTorque
// as "Infinity".
class Joint2D : public Behaviour {
public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque) { breakTorque_ = torque; }

    // The body on this joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    // Of the last step; zero while the joint is not in the world.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    bool isBroken() const { return broken_; }
    b2Joint* joint() const { return joint_; }

    void onEnable() final;
    void onDisable() final;

protected:
    Joint2D() = default;
    // Makes the Box2D joint; connected is Box2D's body A (maybe the world's ground),
    // own is body B. The bodies' poses equal their transforms' at this moment.
    virtual b2Joint* createJoint(b2Body& connected, b2Body& own, Rigidbody2D* connectedBody) = 0;
    virtual void beforeStep() {}
    // Remakes the joint at the next step (a setting that Box2D cannot change in place).
    void rebuild();
    // World point of a point in the given body's local space (the object's scale applies).
    static Vec2 worldPoint(const Rigidbody2D* body, Vec2 local);
    static Vec2 localPoint(const Rigidbody2D* body, Vec2 world);

    b2Joint* joint_ = nullptr;

private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend struct JointLoading;

    void build();
    void destroyJoint();

    Ref<Rigidbody2D> connectedBody_;
    bool connectedRequested_ = false;  // a body was named, so a null ref means it is gone
    bool enableCollision_ = false;
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;
    bool broken_ = false;
    bool warnedNoBody_ = false;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace fz
