/*
 * Flattens a level's object tree into the ordered lists that hint indices count, and picks the
 * point at which an object can be tapped. One recursive walk builds both lists, which differ only
 * in the tag tested, so clickable and movable indices are counted separately. Changing the walk's
 * order or its exclusions would shift the meaning of indices already recorded.
 */
#include "game/hints/HintTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/play/Constants.h"

namespace fizzle {

namespace {

constexpr const char* kLevelRootName = "sprites";

bool isLeftOut(const fz::GameObject& object) {
    return object.name() == "Man" || object.name() == "Water";
}

// For a node with children A (itself holding A1) and B, all accepted, found becomes A, A1, B. A
// child that take rejects is still descended into, and the starting node itself is not offered to
// take.
void walk(fz::GameObject& node, const std::function<bool(fz::GameObject&)>& take,
          std::vector<fz::GameObject*>& found) {
    for (fz::Transform* child : node.transform().children()) {
        fz::GameObject& object = child->gameObject();
        if (isLeftOut(object)) continue;
        if (take(object)) found.push_back(&object);
        walk(object, take, found);
    }
}

}  // namespace

// Colliders are tried in component order, so the middle of the first one's box wins over a
// position that lies only inside the second. The middle is tested too, because a shape need not
// cover the centre of its box.
fz::Vec2 hintTapPoint(const fz::GameObject& object) {
    fz::Vec2 position = object.transform().position();
    for (fz::Collider2D* collider : object.getComponents<fz::Collider2D>()) {
        if (!collider->isActiveAndEnabled()) continue;
        if (collider->overlapPoint(position)) return position;
        fz::Vec2 middle = collider->bounds().center();
        if (collider->overlapPoint(middle)) return middle;
    }
    return position;
}

fz::GameObject* findLevelRoot(fz::Scene& scene) {
    if (fz::GameObject* root = scene.find(kLevelRootName)) return root;
    // find() sees active objects only; an inactive content root still holds the level.
    for (fz::GameObject* root : scene.roots()) {
        if (root->name() == kLevelRootName && !root->isDestroying()) return root;
    }
    return nullptr;
}

std::vector<fz::GameObject*> collectHintObjects(fz::GameObject& root,
                                                const std::function<bool(fz::GameObject&)>& take) {
    std::vector<fz::GameObject*> found;
    walk(root, take, found);
    return found;
}

namespace {
std::vector<fz::GameObject*> collectTagged(fz::GameObject& root, const char* tag) {
    return collectHintObjects(root,
                              [tag](fz::GameObject& object) { return object.compareTag(tag); });
}
}  // namespace

std::vector<fz::GameObject*> collectClickables(fz::GameObject& root) {
    return collectTagged(root, Constants::Tag::Tag_Clickable);
}

std::vector<fz::GameObject*> collectMovables(fz::GameObject& root) {
    return collectTagged(root, Constants::Tag::Tag_Clickable_movable);
}

}  // namespace fizzle
