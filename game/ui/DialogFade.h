#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class Animator;
}

namespace fizzle {

// Lets a dialog's animator fade part of the dialog: copies a float channel of the animator
// (its clips write "alpha") into the CanvasGroup of this object after the animator has run.
class DialogFade : public fz::Behaviour {
public:
    fz::Ref<fz::Animator> source;
    std::string channel = "alpha";

    void lateUpdate() override;
};

}  // namespace fizzle
