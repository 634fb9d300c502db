#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {

class Animator;

// Lets an animator fade a part of the UI: copies one float channel of the animator (its
// clips write "alpha") into the CanvasGroup of this object after the animator has run.
class CanvasGroupChannel : public Behaviour {
public:
    Ref<Animator> source;
    std::string channel = "alpha";
    // Taps are blocked exactly while the group can be seen (a cover over a scene change).
    bool blockWhileVisible = false;

    void lateUpdate() override;
};

}  // namespace fz
