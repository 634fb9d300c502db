#pragma once

#include <functional>
#include <vector>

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

// The objects a tap can remove, as above: those tagged "clickable".
std::vector<fz::GameObject*> collectClickables(fz::GameObject& root);

}  // namespace fizzle
