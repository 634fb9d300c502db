/*
 * Shifts a figure in the draw order by adding baseLayer to the order each part already has, which
 * keeps the parts in the same order among themselves.
 */
#include "game/play/ManSortLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fizzle {

void ManSortLayer::start() {
    // The figure's sprite parts are this engine's counterpart of skinned sprite meshes.
    for (fz::Transform* child : transform().children()) {
        // The walk begins at the children, so a renderer on this object itself keeps its order.
        for (auto* renderer : child->gameObject().getComponentsInChildren<fz::SpriteRenderer>(true))
            renderer->setSortingOrder(renderer->sortingOrder() + baseLayer);
    }
    for (const auto& system : ps) {
        // The shift is relative, so a system listed twice in ps would be raised twice.
        if (system) system->setSortingOrder(system->sortingOrder() + baseLayer);
    }
}

namespace {
const fz::ComponentRegistration<ManSortLayer> registration("ManSortLayer", [](auto& type) {
    type.field("baseLayer", &ManSortLayer::baseLayer).field("ps", &ManSortLayer::ps);
});
}  // namespace

}  // namespace fizzle
