#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class Animator;
}

namespace fizzle {

// Walks an animated character by the "Horizontal" input axis: it faces the way it walks
// (mirrored left to right, as turned half round about the vertical) and its animator's
// "Forward" follows the axis' strength. With no input it keeps its facing and stands.
class CharacterMotion : public fz::Behaviour {
public:
    fz::Ref<fz::Animator> animator;  // the object's own, taken on start

    void start() override;
    void update() override;
};

}  // namespace fizzle
