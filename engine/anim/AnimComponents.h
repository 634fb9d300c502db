#pragma once

namespace fz {

class ComponentRegistry;

// Registers the animation components for scene files:
//   {"type": "Animator", "updateMode": "UnscaledTime",
//    "controller": "Animators/DialogPopup" | {inline controller, see AnimatorController}}
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace fz
