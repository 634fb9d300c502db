/*
 * Asks the object's own scene, as early as awake, to keep the object when another scene loads.
 */
#include "game/levels/DontDestroy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace fizzle {

void DontDestroy::awake() {
    gameObject().scene().setDontDestroyOnLoad(gameObject());
}

namespace {
const fz::ComponentRegistration<DontDestroy> registration("DontDestroy");
}  // namespace

}  // namespace fizzle
