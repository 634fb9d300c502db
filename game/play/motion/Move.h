#pragma once

#include <vector>

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class GameObject;
class Rigidbody2D;
}  // namespace fz

namespace fizzle {

// A platform that travels a path of waypoints on a kinematic body, at a steady speed. It is
// steered by velocity, so physics moves it (and stops it while the game is frozen); each
// segment takes the waypoints where they are at its start, so moving waypoints are followed.
class Move : public fz::Behaviour {
public:
    // Closer than this (world units) to its waypoint, a segment is done.
    static constexpr float kArriveDistance = 0.1f;

    // Settings.
    std::vector<fz::Ref<fz::GameObject>> pos;  // the waypoints, in path order
    float speed = 0.0f;                        // world units per second
    bool isCircle = false;  // after the last waypoint: true goes to the first, false turns back

    // State: the current segment runs from temp[indexStart] to temp[indexEnd].
    int indexStart = 0;
    int indexEnd = 1;
    std::vector<fz::Ref<fz::GameObject>> temp;  // the working path, run as a cycle
    fz::Ref<fz::Rigidbody2D> rb;

    void start() override;

private:
    fz::Routine travel();
    // False, logged, with the platform stopped, once its body or a waypoint is destroyed.
    bool canTravel();
    void halt();
};

}  // namespace fizzle
