#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the hint components for scene and template files:
//   {"type": "HintHelper", "hintHand": {"ref": ..}, "hintMask": {"ref": ..}}
void registerHintsComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
