#include "game/play/scenery/TileContent.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace fizzle {

void TileContent::start() {
    auto* tile = getComponent<fz::SpriteRenderer>();
    fz::Transform* parent = transform().parent();
    auto* frame = parent ? parent->gameObject().getComponent<fz::SpriteRenderer>() : nullptr;
    if (!tile || !frame) return;
    fz::Vec2 size = frame->size() - offset;
    // A margin wider than the frame leaves nothing to draw, not a mirrored tile.
    tile->setSize({std::max(size.x, 0.0f), std::max(size.y, 0.0f)});
    tile->setSortingOrder(frame->sortingOrder() + 1);
}

namespace {
const fz::ComponentRegistration<TileContent> registration("TileContent", [](auto& type) {
    type.field("offset", &TileContent::offset);
});
}  // namespace

}  // namespace fizzle
