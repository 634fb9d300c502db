#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the localized widgets for scene files: "LocalizationText" and "LocalizationImage",
// each with the field "key".
void registerLocalizationComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
