#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class GameObject;
}

namespace fizzle {

// Sends two clouds across the sky once each, the second 8 to 10 s of game time after the
// first. A cloud starts just beyond one edge of the view at a random height and drifts past
// the other edge, then is switched off.
class Cloud : public fz::Behaviour {
public:
    bool Left = false;  // drift to the left (from beyond the right edge)
    fz::Ref<fz::GameObject> cloudObj1;
    fz::Ref<fz::GameObject> cloudObj2;
    int direction = 1;   // -1 left, 1 right
    float delay = 0.0f;  // seconds between the two clouds

    // Seconds of drift per world unit between the spawner and the cloud's end.
    static constexpr float kSecondsPerUnit = 3.0f;
    // How far beyond the edge of the view a cloud starts and ends, world units.
    static constexpr float kBeyondEdge = 2.0f;

    void start() override;

private:
    fz::Routine drift();
    void sendAcross(fz::GameObject* cloud) const;
};

}  // namespace fizzle
