#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/render/ParticleTypes.h"

namespace fz {

// Names a render component's private members in its scene-file registration: each component
// befriends it, and its own .cpp specialises it with a static describe(builder).
template <class T>
struct RenderComponentFields;

// A number or [min, max] (or {"min", "max"}).
template <>
struct FieldCodec<FloatRange> {
    static void read(const nlohmann::json& j, FloatRange& field, LoadContext&) {
        if (j.is_array()) {
            field = {j.at(0).get<float>(), j.at(1).get<float>()};
        } else if (j.is_object()) {
            field = {j.at("min").get<float>(), j.at("max").get<float>()};
        } else {
            field = FloatRange(j.get<float>());
        }
    }
};

template <>
struct FieldCodec<ParticleBurst> {
    static void read(const nlohmann::json& j, ParticleBurst& field, LoadContext&) {
        field.time = j.value("time", 0.0f);
        field.count = j.at("count").get<int>();
        field.cycles = j.value("cycles", 1);
        field.interval = j.value("interval", 0.01f);
    }
};

// {"start": colour, "end": colour} or [start, end]; present means on unless "enabled": false.
template <>
struct FieldCodec<ColorOverLifetime> {
    static void read(const nlohmann::json& j, ColorOverLifetime& field, LoadContext& ctx) {
        const nlohmann::json& start = j.is_array() ? j.at(0) : j.at("start");
        const nlohmann::json& end = j.is_array() ? j.at(1) : j.at("end");
        FieldCodec<Color>::read(start, field.start, ctx);
        FieldCodec<Color>::read(end, field.end, ctx);
        field.enabled = j.is_array() || j.value("enabled", true);
    }
};

template <>
struct FieldCodec<SizeOverLifetime> {
    static void read(const nlohmann::json& j, SizeOverLifetime& field, LoadContext&) {
        field.start = j.is_array() ? j.at(0).get<float>() : j.at("start").get<float>();
        field.end = j.is_array() ? j.at(1).get<float>() : j.at("end").get<float>();
        field.enabled = j.is_array() || j.value("enabled", true);
    }
};

namespace detail {

// An enum field by name or by number.
template <class E>
E enumValue(const nlohmann::json& j, std::initializer_list<std::pair<const char*, E>> names) {
    if (j.is_number_integer()) {
        int index = j.get<int>();
        if (index < 0 || index >= static_cast<int>(names.size())) {
            throw std::invalid_argument("no value " + std::to_string(index));
        }
        return (names.begin() + index)->second;
    }
    std::string name = j.get<std::string>();
    for (const auto& [label, value] : names) {
        if (name == label) return value;
    }
    throw std::invalid_argument("no value '" + name + "'");
}

}  // namespace detail

}  // namespace fz
