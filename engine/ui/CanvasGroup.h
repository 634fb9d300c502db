#pragma once

#include "engine/core/Behaviour.h"

namespace fz {

class GameObject;

// Fades and gates a whole subtree of widgets at once (dialogs fading in and out).
// Alphas multiply down the hierarchy; a group that ignores its parents starts afresh.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups at and above an object, up to its
    // root canvas (nested canvases do not reset groups).
    static float alphaOf(const GameObject& object);
    static bool interactableOf(const GameObject& object);
    static bool blocksRaycastsOf(const GameObject& object);
};

}  // namespace fz
