#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class SpriteRenderer;
}

namespace fizzle {

// A looping background: a horizontal strip of sprites side by side that wraps around as its
// position moves, so the strip never runs out. Positions are in the object's local units.
class SpriteCycle : public fz::Behaviour {
public:
    std::vector<fz::Ref<fz::SpriteRenderer>> spriteRenderers;  // left to right
    float offset = 0.0f;      // fraction of the strip's width to shift left
    float totalWidth = 1.0f;  // of the laid-out strip, local units

    float position() const { return mPosition; }
    // Shifts the strip by p world units (divided by the object's x scale); every sprite stays
    // within one strip width. A non-finite p is ignored.
    void setPosition(float p);

    void awake() override;

private:
    float mPosition = 0.0f;
};

}  // namespace fizzle
