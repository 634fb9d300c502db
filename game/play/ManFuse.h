#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {
class SpriteRenderer;
}

namespace fizzle {

// Draws what is left of the fuse: the line renderer on its object runs, in the object's
// local space, from the fuse's root to the spark, so the cord shortens as the spark creeps.
class ManFuse : public fz::Behaviour {
public:
    // Settings.
    fz::Ref<fz::GameObject> lead;         // the spark
    fz::Vec2 root;                        // where the cord leaves the head, in local space
    fz::Ref<fz::SpriteRenderer> layerOf;  // drawn relative to this part (after its re-sort)
    int orderOffset = 0;

    void start() override;
    void lateUpdate() override;
};

}  // namespace fizzle
