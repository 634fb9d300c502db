/*
 * Switches two objects on when a particular trigger object is dismissed. start subscribes through
 * the DismissListener, and onItemClick passes on only the report about its own trigger. work and
 * stop both go through show, so the two objects are switched together.
 */
#include "game/play/devices/HairDryer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace fizzle {

void HairDryer::start() {
    if (!trigger)
        fz::logError("hair dryer '{}' has no trigger: it never starts", gameObject().name());
    listener_.attach(gameObject().scene(), [this](fz::GameObject& obj) { onItemClick(obj); });
}

void HairDryer::onItemClick(fz::GameObject& obj) {
    // An empty trigger gives null here, which equals no object's address, so the dryer stays as it
    // was.
    if (trigger.get() == &obj) work();
}

void HairDryer::work() {
    show(true);
}

void HairDryer::stop() {
    show(false);
}

void HairDryer::show(bool shown) {
    // A missing part is logged without stopping the other from being switched. With both missing,
    // the message names the effect.
    if (!effect || !particle) {
        fz::logError("hair dryer '{}' misses its {}", gameObject().name(),
                     effect ? "particle" : "effect");
    }
    if (fz::GameObject* stream = effect.get()) stream->setActive(shown);
    if (fz::GameObject* puffs = particle.get()) puffs->setActive(shown);
}

namespace {
const fz::ComponentRegistration<HairDryer> registration("HairDryer", [](auto& type) {
    type.field("effect", &HairDryer::effect)
        .field("particle", &HairDryer::particle)
        .field("trigger", &HairDryer::trigger);
});
}  // namespace

}  // namespace fizzle
