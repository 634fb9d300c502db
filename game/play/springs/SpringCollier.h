#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fizzle {

// Draws a spring stretched from its object to an anchor: every frame the local x scale
// becomes the distance to the anchor, so a picture one unit long along local x reaches it.
// The y scale is kept.
class SpringCollier : public fz::Behaviour {
public:
    // Settings.
    fz::Ref<fz::GameObject> anchor;  // the far end of the spring

    fz::Vec2 tempScale;  // working value: the scale being set

    void start() override;
    void update() override;

private:
    bool reportedNoAnchor_ = false;
};

}  // namespace fizzle
