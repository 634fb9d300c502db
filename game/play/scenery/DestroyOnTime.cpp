/*
 * Starts one coroutine that waits out the delay on the chosen clock and then has the scene destroy
 * the object this component sits on.
 */
#include "game/play/scenery/DestroyOnTime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace fizzle {

void DestroyOnTime::start() {
    fz::startCoroutine(*this, destroyLater());
}

fz::Routine DestroyOnTime::destroyLater() {
    // The flag and the time are read once, before the wait; changing them later has no effect.
    if (inDependenceTimeScale) {
        co_await fz::WaitForSecondsRealtime{time};
    } else {
        co_await fz::WaitForSeconds{time};
    }
    gameObject().scene().destroy(&gameObject());
}

namespace {
const fz::ComponentRegistration<DestroyOnTime> registration("DestroyOnTime", [](auto& type) {
    type.field("time", &DestroyOnTime::time)
        .field("inDependenceTimeScale", &DestroyOnTime::inDependenceTimeScale);
});
}  // namespace

}  // namespace fizzle
