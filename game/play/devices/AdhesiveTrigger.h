#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/devices/DismissListener.h"

namespace fizzle {

// Holds its object's body still until its trigger is tapped away, then makes it dynamic: a
// glue blob drops, a loaded catapult arm or springboard is let go. Without a trigger it never
// lets go.
class AdhesiveTrigger : public fz::Behaviour {
public:
    // Scene settings.
    fz::Ref<fz::GameObject> trigger;  // may be empty

    void start() override;
    void onDestroy() override { listener_.detach(); }

    void onItemClick(fz::GameObject& obj);

private:
    DismissListener listener_;
};

}  // namespace fizzle
