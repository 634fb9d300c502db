/*
 * Hides the children of its object at start, shows them after a delay, and deactivates the object
 * itself at the first dismissal that ClickDismiss reports.
 */
#include "game/hints/FirstUserGuideHand.h"

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace fizzle {

void FirstUserGuideHand::start() {
    showParts(false);
    fz::Timer::delay(kShowAfterSeconds, [this] { showParts(true); }, {.owner = this});
    auto* taps = gameObject().scene().findObjectOfType<ClickDismiss>();
    if (!taps) {
        fz::logError("{}: no tap handler in the level; the hand stays", gameObject().name());
        return;
    }
    taps_ = taps;
    listener_ = taps->onDismiss.add([this](fz::GameObject& clickable) { onItemClick(clickable); });
}

void FirstUserGuideHand::showParts(bool shown) {
    // Switches the children and not the object itself, which carries this component and owns the
    // timer.
    for (fz::Transform* part : gameObject().transform().children())
        part->gameObject().setActive(shown);
}

void FirstUserGuideHand::onDestroy() {
    // The listener captured this component, so it must be removed before the component goes; taps_
    // is empty if start found no handler.
    if (ClickDismiss* taps = taps_.get()) taps->onDismiss.remove(listener_);
}

void FirstUserGuideHand::onItemClick(fz::GameObject& /*clickable*/) {
    gameObject().setActive(false);
}

namespace {
const fz::ComponentRegistration<FirstUserGuideHand> registration("FirstUserGuideHand");
}  // namespace

}  // namespace fizzle
