#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace fz {
class GameObject;
class Scene;
}  // namespace fz

namespace fizzle {

// The root of a level's content, the object named "sprites"; null when the scene has none.
fz::GameObject* findLevelRoot(fz::Scene& scene);

// The descendants of `root` that `take` accepts, in the order hint indices count them:
// depth first, each object before its children, children in child order. An object named
// exactly "Man" or "Water" is left out with everything below it; inactive objects count
// like active ones, so activating one later moves no index.
std::vector<fz::GameObject*> collectHintObjects(fz::GameObject& root,
                                                const std::function<bool(fz::GameObject&)>& take);

// A point inside the object's collider, so that a tap injected there finds it: its position
// when that is inside, else the middle of the collider's box. World units.
fz::Vec2 hintTapPoint(const fz::GameObject& object);

// The objects a tap can remove, as above: those tagged "clickable".
std::vector<fz::GameObject*> collectClickables(fz::GameObject& root);
// The objects a drag can move: those tagged "clickable_movable".
std::vector<fz::GameObject*> collectMovables(fz::GameObject& root);

}  // namespace fizzle
