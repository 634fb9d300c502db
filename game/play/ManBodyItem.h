#pragma once

#include <vector>

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fizzle {

// A body part of the hero. When its joint breaks, the part and the parts hinged to it leave
// the hero (a frame later, keeping their place) and lose their physics materials, so they
// fall free and are no longer touched by the hero's explosion or rescue.
class ManBodyItem : public fz::Behaviour {
public:
    std::vector<fz::Ref<fz::GameObject>> hingeConnectToMe;  // setting: parts hinged to this one

    void onJointBreak(fz::Joint2D& joint) override;

protected:
    fz::Routine detachNextFrame();
    void detach();
};

}  // namespace fizzle
