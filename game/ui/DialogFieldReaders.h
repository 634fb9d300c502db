#pragma once

#include <nlohmann/json.hpp>

#include "game/ui/DialogType.h"

namespace fz {
class LoadContext;
}

namespace fizzle {

// A dialog kind in a scene file, by name or by value; anything else is logged and leaves
// `out` as it was.
bool readDialogType(const nlohmann::json& j, DialogType& out, const fz::LoadContext& ctx);

}  // namespace fizzle
