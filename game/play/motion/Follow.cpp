/*
 * Places the object at its target's position plus an offset in each late update, and logs a
 * missing target once per loss.
 */
#include "game/play/motion/Follow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace fizzle {

void Follow::start() {
    if (target) return;
    fz::logError("Follow on '{}': no target; it stays where it is", gameObject().name());
    // Keeps lateUpdate() from logging the same absence again.
    reported_ = true;
}

void Follow::lateUpdate() {
    if (fz::GameObject* followed = target.get()) {
        transform().setPosition(followed->transform().position() + offset);
        // Rearms the log, so a target set later and then lost is reported too.
        reported_ = false;
        return;
    }
    if (reported_) return;
    fz::logError("Follow on '{}': its target is gone; it stays where it is", gameObject().name());
    reported_ = true;
}

namespace {
const fz::ComponentRegistration<Follow> registration("Follow", [](auto& type) {
    type.field("target", &Follow::target).field("offset", &Follow::offset);
});
}  // namespace

}  // namespace fizzle
