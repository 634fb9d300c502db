#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// The panel that slides in to tell a player who keeps tapping walls what can be tapped. It
// slides down into view, waits 2 s of game time and slides back.
class UselessClickHint : public fz::Behaviour {
public:
    static constexpr float ANIM_TIME = 0.5f;
    static constexpr float kSlideDistance = 2.2f;  // world units
    static constexpr float kShowSeconds = 2.0f;

    bool showed = false;  // out, or on its way in or out

    // A second call while the panel is out does nothing (and does not extend its stay).
    void showHint();
    void hideHint();
};

}  // namespace fizzle
