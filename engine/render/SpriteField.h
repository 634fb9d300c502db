#pragma once

#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"

namespace fz {

// A sprite field in scene files: its resource path ("Man/man0/head"), or null for none.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static void read(const nlohmann::json& j, std::shared_ptr<const Sprite>& field,
                     LoadContext& ctx) {
        if (j.is_null()) {
            field.reset();
            return;
        }
        std::string path = j.get<std::string>();
        field = Sprite::load(path);
        if (!field) logError("{}: sprite '{}' not found", ctx.fileName(), path);
    }
};

}  // namespace fz
