#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace fz {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider toward this side's collider
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    float separation = 0.0f;
};

// One side's view of a contact between two solid colliders, as its behaviours get it.
// The pointers are valid for the length of the callback.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    // On enter: the touching points with the impulses of the first solve. Empty on exit.
    std::vector<ContactPoint2D> contacts;
    Vec2 relativeVelocity;  // the other side's velocity minus this side's, on enter

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& getContact(int index) const {
        return contacts.at(static_cast<size_t>(index));
    }
};

}  // namespace fz
