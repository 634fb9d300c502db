#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {

class Rigidbody2D;

// Pushes every dynamic body that has a collider inside the trigger colliders of its own object:
// a wind or a current. Each body gets the force once per physics step, however many of its
// colliders are inside, at its centre of mass: a ragdoll is pushed through each of its parts
// inside the area.
//
// The force goes along forceAngle (degrees, counter-clockwise from +x), turned with the object
// unless useGlobalAngle is set; an inactive area pushes nothing.
class AreaEffector2D : public Behaviour {
public:
    float forceAngle = 0.0f;      // degrees
    float forceMagnitude = 0.0f;  // newtons
    bool useGlobalAngle = false;

    // The force a body inside gets now, in world space (newtons).
    Vec2 worldForce() const;

    // The bodies seen inside after a step are pushed through the next one, so a stream switched
    // off in between pushes nothing more.
    void fixedUpdate() override;
    // Bodies asleep inside the area when it is switched on must wake up to be seen.
    void onEnable() override { wakePending_ = true; }
    void onDisable() override { inside_.clear(); }
    // A trigger reports its stays from the step after the enter: the enter counts too.
    void onTriggerEnter(Collider2D& other) override { noteInside(other); }
    void onTriggerStay(Collider2D& other) override { noteInside(other); }

private:
    void noteInside(Collider2D& other);

    std::vector<Ref<Rigidbody2D>> inside_;  // each body once
    bool wakePending_ = false;
};

}  // namespace fz
