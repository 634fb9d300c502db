#pragma once

namespace fz {

class ComponentRegistry;

// Registers the physics components and their scene fields:
//   Rigidbody2D: bodyType ("Dynamic" | "Kinematic" | "Static", or 0 | 1 | 2), mass,
//     linearDrag (or drag), angularDrag, gravityScale, simulated, isKinematic,
//     freezeRotation, velocity, angularVelocity (deg/s),
//     material ({"friction", "bounciness"}, null for none)
//   every collider: isTrigger, offset, material, layer
//   BoxCollider2D: size; CircleCollider2D: radius; PolygonCollider2D, EdgeCollider2D: points
//   every joint: connectedBody ({"ref": "id"}), enableCollision, breakForce, breakTorque
//     (a number or "Infinity")
//   HingeJoint2D: anchor, connectedAnchor, autoConfigureConnectedAnchor, useLimits,
//     limits ({"min", "max"} in degrees), useMotor, motorSpeed (deg/s), maxMotorTorque
//     (or motor: {"motorSpeed", "maxMotorTorque"})
//   SpringJoint2D: anchor, connectedAnchor, autoConfigureConnectedAnchor, distance,
//     autoConfigureDistance, frequency, dampingRatio
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace fz
