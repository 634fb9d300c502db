#include "engine/physics/PhysicsFieldReaders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/io/Excerpt.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

void JointLoading::readConnectedBody(Joint2D& joint, const nlohmann::json& j, LoadContext& ctx) {
    FieldCodec<Ref<Rigidbody2D>>::read(j, joint.connectedBody_, ctx);
    // Set from the JSON and not from the reference, which may still be unresolved at this point.
    joint.connectedRequested_ = !j.is_null();
}

namespace detail {

using nlohmann::json;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

Vec2 readVec2(const json& j, LoadContext& ctx) {
    Vec2 v;
    FieldCodec<Vec2>::read(j, v, ctx);
    return v;
}

namespace {

[[noreturn]] void beyondReach(const json& j) {
    throw std::out_of_range(
        fmt::format("{} is beyond the {:g} m the physics takes", excerpt(j), kMaxPhysicsLength));
}

}  // namespace

Vec2 readPhysicsVec2(const json& j, LoadContext& ctx) {
    Vec2 v = readVec2(j, ctx);
    if (!withinPhysicsReach(v)) beyondReach(j);
    return v;
}

float readPhysicsLength(const json& j) {
    auto length = readNumber<float>(j);
    if (!(std::abs(length) <= kMaxPhysicsLength)) beyondReach(j);
    return length;
}

std::vector<Vec2> readPoints(const json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() > kMaxColliderPoints) {
        throw std::length_error(fmt::format("{} points, more than the {} a collider takes",
                                            j.size(), kMaxColliderPoints));
    }
    std::vector<Vec2> points;
    FieldCodec<std::vector<Vec2>>::read(j, points, ctx);
    for (size_t i = 0; i < points.size(); ++i) {
        if (!withinPhysicsReach(points[i])) beyondReach(j.at(i));
    }
    return points;
}

std::optional<PhysicsMaterial2D> readMaterial(const json& j) {
    if (j.is_null()) return std::nullopt;
    PhysicsMaterial2D material;
    material.friction = numberOr(j, "friction", material.friction);
    material.bounciness = numberOr(j, "bounciness", material.bounciness);
    return material;
}

float numberOr(const json& j, const char* key, float fallback) {
    if (!j.is_object()) throw std::invalid_argument("not an object: " + excerpt(j));
    auto it = j.find(key);
    return it == j.end() ? fallback : readNumber<float>(*it);
}

float readLimit(const json& j) {
    if (j.is_string()) {
        std::string name = lowered(j.get<std::string>());
        if (name == "infinity" || name == "inf") return kInfinity;
        // The message shows the text after lowering, so "Big" is reported as "big".
        throw std::invalid_argument("not a number: " + name);
    }
    return j.get<float>();
}

}  // namespace detail

}  // namespace fz
