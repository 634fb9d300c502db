#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/devices/DismissListener.h"

namespace fizzle {

// Drops a glue blob held in place: when its trigger is tapped away, the blob's own body
// becomes dynamic. Without a trigger it never drops.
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
