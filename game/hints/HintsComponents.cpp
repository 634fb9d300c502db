/*
 * Adds HintHelper to the registry it is handed, so the type is known only after this call.
 */
#include "game/hints/HintsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/hints/HintHelper.h"

namespace fizzle {

void registerHintsComponents(fz::ComponentRegistry& registry) {
    registry.add<HintHelper>("HintHelper")
        .field("hintHand", &HintHelper::hintHand)
        .field("hintMask", &HintHelper::hintMask);
}

}  // namespace fizzle
