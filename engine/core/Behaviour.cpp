/*
 * Switches a behaviour on through the scene and off by calling onDisable() directly.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace fz {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& object = gameObject();
    // Before awake, or on an inactive object, only the flag changes and no callback runs.
    if (!awoken_ || !object.activeInHierarchy()) return;
    if (enabled) {
        object.scene().activate(*this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        onDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !isDestroying() && !gameObject().isDestroying() &&
           gameObject().activeInHierarchy();
}

}  // namespace fz
