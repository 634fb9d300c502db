/*
 * Copies the configured sorting order to the line renderer once, on start; without a renderer
 * nothing happens, and later changes to the field are not picked up.
 */
#include "game/play/scenery/LineLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"

namespace fizzle {

void LineLayer::start() {
    if (auto* line = getComponent<fz::LineRenderer>()) line->setSortingOrder(sortingOrder);
}

namespace {
const fz::ComponentRegistration<LineLayer> registration("LineLayer", [](auto& type) {
    type.field("sortingOrder", &LineLayer::sortingOrder);
});
}  // namespace

}  // namespace fizzle
