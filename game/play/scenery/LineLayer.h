#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// Puts the object's line renderer at a set sorting order, so a string is drawn over or
// under the sprites around it.
class LineLayer : public fz::Behaviour {
public:
    int sortingOrder = 0;

    void start() override;
};

}  // namespace fizzle
