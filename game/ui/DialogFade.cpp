/*
 * Copies one animator channel into the alpha of the CanvasGroup on the same object at each late
 * update.
 */
#include "game/ui/DialogFade.h"

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace fizzle {

void DialogFade::lateUpdate() {
    fz::Animator* animator = source.get();
    auto* group = getComponent<fz::CanvasGroup>();
    if (!animator || !group) return;
    group->alpha = animator->channel(channel, group->alpha);
}

}  // namespace fizzle
