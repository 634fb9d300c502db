#include "game/ui/DialogFieldReaders.h"

#include <cstdint>
#include <string>

#include "engine/core/LoadContext.h"
#include "engine/io/Excerpt.h"
#include "engine/io/Log.h"

namespace fizzle {

bool readDialogType(const nlohmann::json& j, DialogType& out, const fz::LoadContext& ctx) {
    if (j.is_number_integer()) {
        auto value = j.get<int32_t>();
        if (value >= 0 && value < kDialogTypeCount) {
            out = static_cast<DialogType>(value);
            return true;
        }
    } else if (j.is_string()) {
        if (auto type = parseDialogType(j.get<std::string>())) {
            out = *type;
            return true;
        }
    }
    fz::logError("{}: '{}' is not a dialog kind", ctx.fileName(), fz::excerpt(j));
    return false;
}

}  // namespace fizzle
