#pragma once

#include "engine/anim/Timer.h"
#include "game/play/ClickDismiss.h"

namespace fizzle {

// A clickable object that vanishes for a while when tapped: hidden at the tap, shown again
// after disAppearTime seconds of game time (a freeze holds the return back).
class TimeDismissAppear : public ClickSelfHandler {
public:
    // Scene settings.
    float disAppearTime = 2.0f;  // s of scaled game time

    void onClick() override;

private:
    fz::TimerHandle comeBack_;
};

}  // namespace fizzle
