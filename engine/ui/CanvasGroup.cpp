/*
 * Works out how the canvas groups around an object combine by walking its parent chain afresh on
 * each query, so a changed group counts at once. One walker serves the three static queries: alpha
 * multiplies along the chain, while the two flags stop at the first group that says false. A
 * registration at the end exposes the fields to loading.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace fz {

namespace {

// Calls visit(group) for each enabled group from the object upwards, until a group
// ignores its parents or visit returns false.
template <class F>
void forEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject().getComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            // The group that ignores its parents still counts itself, but later groups on the same
            // object are skipped with the parents.
            if (!visit(*group) || group->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::alphaOf(const GameObject& object) {
    float alpha = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) {
        // Clamped per group, so a parent alpha of 2 cannot lift a child's 0.5 back to 1.
        alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::interactableOf(const GameObject& object) {
    bool result = true;
    // The assignment doubles as the visitor's return value: the first false ends the walk, so a
    // true further up cannot overwrite it.
    forEachGroup(object, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::blocksRaycastsOf(const GameObject& object) {
    bool result = true;
    forEachGroup(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

namespace {

const ComponentRegistration<CanvasGroup> registration("CanvasGroup", [](auto& type) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});

}  // namespace

}  // namespace fz
