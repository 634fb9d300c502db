#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {
class GameObject;
}

namespace fizzle {

// Keeps its object at a fixed offset from another one, after everything has moved in the
// frame. A target that goes away leaves the object where it was.
class Follow : public fz::Behaviour {
public:
    // Settings.
    fz::Ref<fz::GameObject> target;
    fz::Vec2 offset;  // world units from the target's position; scene files may give a z

    void start() override;
    void lateUpdate() override;

private:
    bool reported_ = false;  // the missing target has been logged
};

}  // namespace fizzle
