/*
 * Adds both localized widgets to the registry the caller passes in, each with its own key member;
 * scene files must use these exact strings.
 */
#include "game/localization/LocalizationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/localization/LocalizationImage.h"
#include "game/localization/LocalizationText.h"

namespace fizzle {

void registerLocalizationComponents(fz::ComponentRegistry& registry) {
    registry.add<LocalizationText>("LocalizationText").field("key", &LocalizationText::key);
    registry.add<LocalizationImage>("LocalizationImage").field("key", &LocalizationImage::key);
}

}  // namespace fizzle
