#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace fz {
class Scene;
class Transform;
}  // namespace fz

namespace fizzle {

// Spawns a one-shot particle template at a world point, its particle systems (root and direct
// children) drawn at `sortingOrder`, and removes the copy once its last particle has died
// (real time: the effects play over paused dialogs too). Nothing when the path is empty.
void spawnHintEffect(fz::Scene& scene, std::string_view templatePath, fz::Vec2 at,
                     int sortingOrder);

// Sorting order of the first ancestor of `from` (not `from` itself) with a canvas; 0 if none.
int enclosingCanvasOrder(const fz::Transform& from);

}  // namespace fizzle
