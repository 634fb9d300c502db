#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the character components for scene and template files:
//   {"type": "ManSkin", "key": "head"}
// (a hero's ManReDeal attaches its ManSkins itself, keyed by each part's sprite name).
void registerCharactersComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
