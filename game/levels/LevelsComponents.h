#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the scene-flow components for scene and template files:
//   {"type": "SceneAnimCoverManager", "coverAnim": {"ref": "<object with the Animator>"}}
//   {"type": "BaseController", "DontDestroy": "Prefabs/DontDestroy", "enableSound": true}
//   {"type": "DontDestroy"}
//   {"type": "ButtonGoToScene", "scene": "Home", "acceptKeyBack": true}
// The keep-alive template's Animator needs fz::registerAnimComponents as well.
void registerLevelsComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
