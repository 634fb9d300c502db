#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class GameObject;
class LineRenderer;
}  // namespace fz

namespace fizzle {

// Draws a string from its object to another one (a balloon's string): the object's line
// renderer runs from the object's position to ConnectedObj's, every frame.
class Linescript : public fz::Behaviour {
public:
    fz::Ref<fz::GameObject> ConnectedObj;  // the far end
    fz::Ref<fz::LineRenderer> linerend;    // the object's own, taken on start

    void start() override;
    void lateUpdate() override;
};

}  // namespace fizzle
