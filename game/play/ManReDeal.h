#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// On a hero root: lifts every sprite and particle part of the figure by baseOrder in the
// draw order (so several heroes and effects layer), dresses each sprite part through a
// ManSkin keyed by the sprite's name, and keeps the figure's particles running while the
// game is frozen (RealTimeParticle).
class ManReDeal : public fz::Behaviour {
public:
    // The component that keeps particles alive at time scale 0, attached by its registered name.
    static constexpr const char* kRealTimeParticle = "RealTimeParticle";

    int baseOrder = 0;  // setting

    void awake() override;

private:
    void deal(fz::GameObject& part);
};

}  // namespace fizzle
