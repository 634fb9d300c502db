/*
 * Registers the skin component by type name, exposing its key as a settable field.
 */
#include "game/characters/CharactersComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/characters/ManSkin.h"

namespace fizzle {

void registerCharactersComponents(fz::ComponentRegistry& registry) {
    registry.add<ManSkin>("ManSkin").field("key", &ManSkin::key);
}

}  // namespace fizzle
