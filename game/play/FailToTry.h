#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class Text;
}

namespace fizzle {

// The retry overlay of a detected dead end: shown for the first time, it counts 3, 2, 1 in
// game time and restarts the level. Hiding the overlay (a win or a fail in the meantime)
// stops the count for good.
class FailToTry : public fz::Behaviour {
public:
    static constexpr int kCountFrom = 3;
    static constexpr float kStepSeconds = 1.0f;

    fz::Ref<fz::Text> txt;  // the countdown digit

    void start() override;

private:
    fz::Routine countdown();
};

}  // namespace fizzle
