#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/io/Excerpt.h"

// Scene-file readers the UI widgets' registrations share. Vectors are [x, y], colours
// [r, g, b, a] or "#rrggbbaa", enums their names.
namespace fz::detail {

// An enum's names, in the order of its values.
template <class E, size_t N>
using EnumNames = std::array<std::pair<const char*, E>, N>;

// An enum by name (or by its number); an unknown name is a logged, skipped field.
template <class E, size_t N>
E readEnum(const nlohmann::json& j, const EnumNames<E, N>& names, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int value = j.get<int>();
        if (value >= 0 && static_cast<size_t>(value) < N) return static_cast<E>(value);
    } else {
        std::string name = j.get<std::string>();
        for (auto& [n, e] : names) {
            if (name == n) return e;
        }
    }
    throw std::invalid_argument(ctx.fileName() + ": unknown value " + excerpt(j));
}

template <class T>
T read(const nlohmann::json& j, LoadContext& ctx) {
    T value{};
    FieldCodec<T>::read(j, value, ctx);
    return value;
}

// The fields of every Graphic, for a graphic type G.
template <class G>
void graphicFields(ComponentRegistry::Builder<G>& builder) {
    builder
        .custom("color", [](G& g, const nlohmann::json& j,
                            LoadContext& ctx) { g.setColor(read<Color>(j, ctx)); })
        .custom("raycastTarget", [](G& g, const nlohmann::json& j, LoadContext& ctx) {
            g.setRaycastTarget(read<bool>(j, ctx));
        });
}

}  // namespace fz::detail
