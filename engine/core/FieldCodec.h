#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {

// A template (prefab) named by its resource path, as a component field.
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
};

// Reads one component field from scene JSON. Throws nlohmann::json::exception on a
// value of the wrong shape; the loader turns that into a logged, skipped field.
template <class F, class Enable = void>
struct FieldCodec;

// A JSON number as F. A number F cannot hold (1e39 as a float, 1e10 as an int) throws like a
// value of the wrong type: cast as it is, it would be infinite or undefined.
template <class F>
F readNumber(const nlohmann::json& j) {
    if constexpr (std::is_floating_point_v<F>) {
        auto value = static_cast<F>(j.get<double>());
        if (!std::isfinite(value)) throw std::out_of_range("number out of range: " + j.dump());
        return value;
    } else {
        if (j.is_number_float()) {
            double value = j.get<double>();
            if (!(value >= static_cast<double>(std::numeric_limits<F>::min()) &&
                  value <= static_cast<double>(std::numeric_limits<F>::max()))) {
                throw std::out_of_range("number out of range: " + j.dump());
            }
        }
        return j.get<F>();
    }
}

// The largest position or scale factor a scene file gives an object. Past it a float's spacing
// is coarser than 6 cm, so nothing could be placed, drawn or simulated as written; shipped
// files stay within 1e4.
constexpr float kMaxSceneMagnitude = 1e6f;

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_enum_v<F>>> {
    static void read(const nlohmann::json& j, F& field, LoadContext&) {
        if constexpr (std::is_same_v<F, bool>) {
            field = j.is_boolean() ? j.get<bool>() : readNumber<int>(j) != 0;
        } else if constexpr (std::is_enum_v<F>) {
            field = static_cast<F>(readNumber<std::underlying_type_t<F>>(j));
        } else {
            field = readNumber<F>(j);
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& field, LoadContext&) {
        field = j.get<std::string>();
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static void read(const nlohmann::json& j, TemplateRef& field, LoadContext&) {
        field.path = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& field, LoadContext&) {
        if (j.is_object()) {
            auto axis = [&j](const char* key) {
                auto it = j.find(key);
                return it == j.end() ? 0.0f : readNumber<float>(*it);
            };
            field = {axis("x"), axis("y")};
        } else {
            field = {readNumber<float>(j.at(0)), readNumber<float>(j.at(1))};
        }
    }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void read(const nlohmann::json& j, Color& field, LoadContext&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& field, LoadContext& ctx) {
        // Elements may be references resolved later, so they need stable addresses
        // before reading: size first, then fill.
        field.clear();
        field.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j.at(i), field[i], ctx);
    }
};

// {"ref": "id"} or "id/child/path"; null clears it. For a component type, the
// component of that type on the named object.
template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const nlohmann::json& j, Ref<T>& field, LoadContext& ctx);
};

void reportUnresolved(const LoadContext& ctx, const std::string& reference);

template <class T>
void FieldCodec<Ref<T>>::read(const nlohmann::json& j, Ref<T>& field, LoadContext& ctx) {
    if (j.is_null()) {
        field.reset();
        return;
    }
    std::string reference = j.is_object() ? j.at("ref").get<std::string>() : j.get<std::string>();
    Ref<T>* target = &field;
    LoadContext* context = &ctx;
    ctx.resolveLater([target, context, reference] {
        GameObject* object = context->lookup(reference);
        T* found = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            found = object;
        } else {
            found = object ? object->getComponent<T>() : nullptr;
        }
        if (!found) reportUnresolved(*context, reference);
        *target = Ref<T>(found);
    });
}

}  // namespace fz
