#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// A floating balloon: it bursts on spikes (objects tagged "thorn"). Its presence also makes
// a tap that removes it pop with the balloon sound.
class Balloon : public fz::Behaviour {
public:
    void onCollisionEnter(const fz::Collision2D& collision) override;
};

}  // namespace fizzle
