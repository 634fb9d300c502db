/*
 * Waits for one particular object to be dismissed, then makes its own body dynamic so that physics
 * takes over. start subscribes through the DismissListener and passes each report to onItemClick.
 * The comparison there is needed because the reports also cover objects other than this trigger.
 */
#include "game/play/devices/AdhesiveTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace fizzle {

void AdhesiveTrigger::start() {
    if (!trigger) return;
    listener_.attach(gameObject().scene(), [this](fz::GameObject& obj) { onItemClick(obj); });
}

void AdhesiveTrigger::onItemClick(fz::GameObject& obj) {
    // Compared by identity, so a report about a child or a copy of the trigger does not count.
    if (trigger.get() != &obj) return;
    auto* body = getComponent<fz::Rigidbody2D>();
    if (!body) {
        fz::logError("glue trigger '{}' has no body to drop", gameObject().name());
        return;
    }
    body->setBodyType(fz::RigidbodyType2D::Dynamic);
}

namespace {
const fz::ComponentRegistration<AdhesiveTrigger> registration("AdhesiveTrigger", [](auto& type) {
    type.field("trigger", &AdhesiveTrigger::trigger);
});
}  // namespace

}  // namespace fizzle
