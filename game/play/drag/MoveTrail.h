#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fizzle {

// The track of an object the player can drag (tagged "clickable_movable"): a straight segment
// between two scene objects. The object is expected to start on it.
class MoveTrail : public fz::Behaviour {
public:
    fz::Ref<fz::GameObject> start;
    fz::Ref<fz::GameObject> end;
};

}  // namespace fizzle
