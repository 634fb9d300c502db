/*
 * Keeps a two-point line between the cord's root and the moving spark, in the object's local
 * space.
 */
#include "game/play/ManFuse.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace fizzle {

void ManFuse::start() {
    auto* line = getComponent<fz::LineRenderer>();
    if (!line) return;
    // With the part at order 105 and an offset of -1, the cord gets 104.
    if (layerOf) line->setSortingOrder(layerOf->sortingOrder() + orderOffset);
    line->setUseWorldSpace(false);
    lateUpdate();
}

void ManFuse::lateUpdate() {
    auto* line = getComponent<fz::LineRenderer>();
    if (!line || !lead) return;
    // The spark's world position is converted because root and the line's points are local.
    fz::Vec2 spark = transform().inverseTransformPoint(lead->transform().position());
    line->setPositions({root, spark});
}

namespace {

const fz::ComponentRegistration<ManFuse> registration("ManFuse", [](auto& type) {
    type.field("lead", &ManFuse::lead)
        .field("root", &ManFuse::root)
        .field("layerOf", &ManFuse::layerOf)
        .field("orderOffset", &ManFuse::orderOffset);
});

}  // namespace

}  // namespace fizzle
