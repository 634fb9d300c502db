#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace fz {

class PhysicsWorld;

// A Box2D body following its object's lifecycle: made on awake, simulated while the
// behaviour is active and enabled (and `simulated`), destroyed with it. Colliders on the
// object and on children without a body of their own become its fixtures.
//
// Settings can be made before the body exists (scene loading) or at any time after.
// Angles are degrees, angular velocity degrees per second. The mass is always the one
// set here (default 1), spread over the solid colliders by their area; so is the
// rotational inertia unless one is set (a rod whose only solid part is a small knob
// needs its own, or the joints holding it turn soft).
//
// Scene files name bodyType "Dynamic", "Kinematic" or "Static" (or 0, 1, 2), accept "drag"
// for linearDrag, and give a material as {"friction", "bounciness"} (null for none).
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic);

    float mass() const { return mass_; }
    void setMass(float mass);
    // About the centre of mass; 0 means: from the solid colliders.
    float inertia() const { return inertia_; }
    void setInertia(float inertia);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    // The material of the colliders that have none of their own; removing it restores
    // the default (friction 0.4, bounciness 0).
    const std::optional<PhysicsMaterial2D>& material() const { return material_; }
    void setMaterial(std::optional<PhysicsMaterial2D> material);
    void removeMaterial() { setMaterial(std::nullopt); }

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The simulated pose (world), equal to the transform's after each step.
    Vec2 position() const;
    float rotation() const;
    // Moves body and transform at once, without sweeping through what lies between.
    void setPosition(Vec2 position);
    void setRotation(float degrees);
    // Drives the body to this pose over the next step, pushing what is in the way;
    // meant for kinematic bodies.
    void movePosition(Vec2 position);
    void moveRotation(float degrees);
    Vec2 worldCenterOfMass() const;

    void wakeUp();
    void sleep();
    bool isAwake() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    b2Body* body() const { return body_; }

private:
    friend class Collider2D;
    friend class Joint2D;
    friend class PhysicsWorld;

    void createBody();
    void adoptColliders();
    void applyRunning();
    void wakeNeighbours();
    // Spreads mass_ over the fixtures; Box2D recomputes mass on every fixture or type change.
    void updateMass();
    void materialChanged();
    void teleport(Vec2 position, float degrees);
    void beforeStep(float dt);
    // A transform moved by game code moves the Box2D body.
    void syncTransform();
    void afterStep();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float inertia_ = 0.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    std::optional<PhysicsMaterial2D> material_;
    Vec2 initialVelocity_;
    float initialAngularVelocity_ = 0.0f;  // degrees per second

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool running_ = false;
    // The transform pose as the last sync left it; anything else means game code moved it.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    Vec2 previousPosition_, currentPosition_;
    float previousRotation_ = 0.0f, currentRotation_ = 0.0f;
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    bool restoreVelocity_ = false;
    Vec2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0.0f;
};

}  // namespace fz
