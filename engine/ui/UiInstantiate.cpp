/*
 * Instantiates a UI template at its parent's position and rotation, then restores the template's
 * own layout.
 */
#include "engine/ui/UiInstantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/RectTransform.h"

namespace fz {

GameObject* instantiateUi(std::string_view templatePath, Transform& parent) {
    GameObject* object = SceneLoader::instantiate(parent.gameObject().scene(), templatePath,
                                                  parent.position(), parent.rotation(), &parent);
    if (!object) return nullptr;
    // Placing the copy in the world shifted its layout; templates without a RectTransform skip
    // this.
    if (auto* rt = object->getComponent<RectTransform>()) rt->discardTransformOffset();
    return object;
}

}  // namespace fz
