#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {
class Rigidbody2D;
class SpringJoint2D;
}  // namespace fz

namespace fizzle {

// Sounds "spring" once, the first frame the object's body is free (dynamic) and its spring
// has stretched to at least its rest length. A spring held by a kinematic or static body
// stays silent however far it is pulled.
class SpringSound : public fz::Behaviour {
public:
    fz::Ref<fz::SpringJoint2D> sj;  // the object's own spring joint, taken on start
    fz::Ref<fz::Rigidbody2D> mine;  // the object's own body, taken on start
    bool soundPlayed = false;

    void start() override;
    void update() override;

private:
    // Where the spring's other end is: the connected body, or its world anchor.
    fz::Vec2 otherEnd(const fz::SpringJoint2D& joint) const;

    bool heldByBody_ = false;  // the joint named a body on start (not the world)
};

}  // namespace fizzle
