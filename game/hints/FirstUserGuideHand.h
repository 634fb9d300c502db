#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/ClickDismiss.h"

namespace fizzle {

// The tutorial hand of a level: it goes away as soon as the player taps the first object away.
class FirstUserGuideHand : public fz::Behaviour {
public:
    void start() override;
    void onDestroy() override;

    // ClickDismiss::onDismiss: hides the hand.
    void onItemClick(fz::GameObject& clickable);

private:
    fz::Ref<ClickDismiss> taps_;
    DismissEvent::Id listener_ = 0;
};

}  // namespace fizzle
