/*
 * Manages a single subscription to the onDismiss event of the scene's ClickDismiss.
 */
#include "game/play/devices/DismissListener.h"

#include "engine/core/Scene.h"

namespace fizzle {

bool DismissListener::attach(fz::Scene& scene, std::function<void(fz::GameObject&)> onDismiss) {
    // Must come first: a new id would overwrite the old one, and the earlier callback could then
    // no longer be removed.
    detach();
    taps_ = scene.findObjectOfType<ClickDismiss>(true);
    if (!taps_) return false;
    id_ = taps_->onDismiss.add(std::move(onDismiss));
    return true;
}

void DismissListener::detach() {
    if (ClickDismiss* taps = taps_.get()) taps->onDismiss.remove(id_);
    taps_.reset();
}

}  // namespace fizzle
