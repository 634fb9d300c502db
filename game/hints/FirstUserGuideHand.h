#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/ClickDismiss.h"

namespace fizzle {

// The tutorial hand of a level: it shows once the fuse is lit (so the level's picture and its
// first look are of the level alone) and goes away as soon as the player taps the first
// object away.
class FirstUserGuideHand : public fz::Behaviour {
public:
    // Seconds of game time before the hand shows: when the fuse is lit.
    static constexpr float kShowAfterSeconds = 0.5f;

    void start() override;
    void onDestroy() override;

    // ClickDismiss::onDismiss: hides the hand.
    void onItemClick(fz::GameObject& clickable);

private:
    void showParts(bool shown);

    fz::Ref<ClickDismiss> taps_;
    DismissEvent::Id listener_ = 0;
};

}  // namespace fizzle
