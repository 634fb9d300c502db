#pragma once

#include "engine/anim/Timer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace fz

namespace fizzle {

class Man;

// One end of a pair of portals, on an object with a trigger collider. Whatever enters is
// moved to the pair's position plus the pair's offset, its velocity turned by the angle
// between the two portals. The hero goes as a whole: every body part is shifted by the same
// displacement, and both ends then ignore him for a second so the parts that follow (or
// arrive inside the pair) are not sent back.
class Portal : public fz::Behaviour {
public:
    static constexpr float kManLockSeconds = 1.0f;  // game time

    // Settings.
    fz::Ref<Portal> pair;  // the other end; two portals name each other
    fz::Vec2 offset;       // added to this portal's position for arrivals (world units)

    bool manTransformed = false;  // the hero just came through: no second transfer

    void start() override;
    void onTriggerEnter(fz::Collider2D& other) override;

    // The hero behind obj: the first Man on obj or its ancestors, or null.
    static Man* getMan(fz::GameObject& obj);
    // Turns the body's velocity by the pair's angle minus this one's, plus 180 degrees.
    void changeVelocity(fz::Rigidbody2D& rb) const;
    // v turned clockwise by angle (degrees).
    static fz::Vec2 RotationMatrix(fz::Vec2 v, double angle);

    // Locks the pair for the hero and clears that lock after kManLockSeconds.
    void setPairStatus();
    void resetPairStatus();
    void resetManTransformed();

private:
    // The pair to send things to, or null (logged once) when there is none.
    Portal* target();
    void sendObject(fz::Collider2D& other, Portal& to);
    void sendMan(Man& man, Portal& to);
    void lockFor(float seconds);

    fz::TimerHandle unlock_;
    bool reportedNoPair_ = false;
};

}  // namespace fizzle
