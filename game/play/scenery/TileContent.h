#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace fizzle {

// An inner tile that fills its frame with a margin: on start its sprite takes the size of
// its parent's sprite less offset (world units, x and y) and is drawn just over it.
class TileContent : public fz::Behaviour {
public:
    fz::Vec2 offset{0.2f, 0.2f};

    void start() override;
};

}  // namespace fizzle
