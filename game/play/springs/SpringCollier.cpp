/*
 * Measures the world distance from the object to its anchor each frame and writes it into the
 * local x scale, with the parent's scale divided out. Without an anchor the scale is left alone
 * and the error is logged once, not every frame.
 */
#include "game/play/springs/SpringCollier.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace fizzle {

void SpringCollier::start() {
    tempScale = transform().localScale();
}

void SpringCollier::update() {
    fz::GameObject* end = anchor.get();
    if (!end) {
        if (!reportedNoAnchor_) {
            reportedNoAnchor_ = true;
            fz::logError("SpringCollier on '{}' has no anchor: the spring keeps its length",
                         gameObject().name());
        }
        return;
    }
    float length = (end->transform().position() - transform().position()).length();
    // The length is a world one; a scaled parent would stretch the picture again.
    if (const fz::Transform* parent = transform().parent()) {
        // A distance of 6 under a parent scaled by 2 gives a local scale of 3, which the parent
        // doubles back to 6. The absolute value keeps the length positive under a mirrored parent,
        // and a scale near 0 is not divided by.
        float parentScale = std::abs(parent->lossyScale().x);
        if (parentScale > 1e-6f) length /= parentScale;
    }
    // Read afresh each frame, so a y scale changed elsewhere is kept.
    tempScale = transform().localScale();
    tempScale.x = length;
    transform().setLocalScale(tempScale);
}

namespace {
const fz::ComponentRegistration<SpringCollier> registration("SpringCollier", [](auto& type) {
    type.field("anchor", &SpringCollier::anchor);
});
}  // namespace

}  // namespace fizzle
