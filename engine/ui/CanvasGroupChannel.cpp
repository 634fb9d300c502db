/*
 * Copies an animator channel into the alpha of the group beside it on every late update, and can
 * tie raycast blocking to that alpha.
 */
#include "engine/ui/CanvasGroupChannel.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace fz {

void CanvasGroupChannel::lateUpdate() {
    Animator* animator = source.get();
    auto* group = getComponent<CanvasGroup>();
    // With either one missing, the group keeps its last values.
    if (!animator || !group) return;
    group->alpha = animator->channel(channel, group->alpha);
    // Reads the alpha just written, so it must follow the copy. Turning the option off leaves
    // blocksRaycasts at its last value.
    if (blockWhileVisible) group->blocksRaycasts = group->alpha > 0.0f;
}

namespace {

const ComponentRegistration<CanvasGroupChannel> registration("CanvasGroupChannel", [](auto& type) {
    type.field("source", &CanvasGroupChannel::source)
        .field("channel", &CanvasGroupChannel::channel)
        .field("blockWhileVisible", &CanvasGroupChannel::blockWhileVisible);
});

}  // namespace

}  // namespace fz
