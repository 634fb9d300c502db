/*
 * Stamps each item with a rising creation index, which breaks sorting ties, and drops its queue
 * link on destruction so no dangling pointer stays listed.
 */
#include "engine/render/RenderItem.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderQueue.h"

namespace fz {

namespace {
std::uint64_t nextItemIndex = 0;
}  // namespace

RenderItem::RenderItem() : creationIndex_(nextItemIndex++) {}

RenderItem::~RenderItem() {
    leaveRenderQueue();
}

void RenderItem::joinRenderQueue(Engine& engine) {
    if (!queue_) engine.system<RenderQueue>().add(*this);
}

void RenderItem::leaveRenderQueue() {
    if (queue_) queue_->remove(*this);
}

}  // namespace fz
