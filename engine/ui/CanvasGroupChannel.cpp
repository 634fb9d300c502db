#include "engine/ui/CanvasGroupChannel.h"

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace fz {

void CanvasGroupChannel::lateUpdate() {
    Animator* animator = source.get();
    auto* group = getComponent<CanvasGroup>();
    if (!animator || !group) return;
    group->alpha = animator->channel(channel, group->alpha);
    if (blockWhileVisible) group->blocksRaycasts = group->alpha > 0.0f;
}

}  // namespace fz
