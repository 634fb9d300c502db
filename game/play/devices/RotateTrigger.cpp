/*
 * Enables a CRotate when a particular trigger object is dismissed: start subscribes through the
 * DismissListener, onItemClick filters out other objects, and work does the enabling.
 */
#include "game/play/devices/RotateTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/play/motion/CRotate.h"

namespace fizzle {

void RotateTrigger::start() {
    if (!trigger)
        fz::logError("rotate trigger '{}' has no trigger: it never starts", gameObject().name());
    listener_.attach(gameObject().scene(), [this](fz::GameObject& obj) { onItemClick(obj); });
}

void RotateTrigger::onItemClick(fz::GameObject& obj) {
    if (trigger.get() == &obj) work();
}

void RotateTrigger::work() {
    CRotate* turning = rotate.get();
    if (!turning) {
        fz::logError("rotate trigger '{}' has nothing to turn", gameObject().name());
        return;
    }
    // Enabling is the whole effect, so the CRotate has to be disabled beforehand for the tap to
    // change anything.
    turning->setEnabled(true);
}

namespace {
const fz::ComponentRegistration<RotateTrigger> registration("RotateTrigger", [](auto& type) {
    type.field("trigger", &RotateTrigger::trigger).field("rotate", &RotateTrigger::rotate);
});
}  // namespace

}  // namespace fizzle
