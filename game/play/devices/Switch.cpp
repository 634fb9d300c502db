/*
 * Fires once on the first collider to enter: it starts each listed block retracting, plays a
 * sound, spawns the optional effect and destroys its own object.
 */
#include "game/play/devices/Switch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "game/core/SoundManager.h"
#include "game/play/devices/SwitchBlock.h"

namespace fizzle {

void Switch::start() {
    if (switchObjs.empty())
        fz::logError("switch '{}' has no blocks: it retracts nothing", gameObject().name());
}

void Switch::onTriggerEnter(fz::Collider2D&) {
    if (fired_) return;
    fired_ = true;
    for (const fz::Ref<SwitchBlock>& block : switchObjs) {
        // An entry whose block is gone is skipped, and the rest still retract.
        if (SwitchBlock* b = block.get()) b->dismiss();
    }
    SoundManager::Instance().playSound(SoundManager::Sound::Switch);
    if (!particles.empty()) fz::instantiate(particles.path, transform().position());
    // Comes last, since the effect above takes its position from this object.
    gameObject().scene().destroy(&gameObject());
}

namespace {
const fz::ComponentRegistration<Switch> registration("Switch", [](auto& type) {
    type.field("particles", &Switch::particles).field("switchObjs", &Switch::switchObjs);
});
}  // namespace

}  // namespace fizzle
