/*
 * Turns JSON values from scene files into the types that physics setters take. The field templates
 * in the header call these functions, which keeps the parsing itself out of the templates. Bad
 * input is reported by exception, not replaced by a default.
 */
#include "engine/physics/PhysicsFieldReaders.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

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

std::vector<Vec2> readPoints(const json& j, LoadContext& ctx) {
    std::vector<Vec2> points;
    FieldCodec<std::vector<Vec2>>::read(j, points, ctx);
    return points;
}

std::optional<PhysicsMaterial2D> readMaterial(const json& j) {
    if (j.is_null()) return std::nullopt;
    PhysicsMaterial2D material;
    // Passing the present value as fallback keeps the default for an absent key.
    material.friction = j.value("friction", material.friction);
    material.bounciness = j.value("bounciness", material.bounciness);
    return material;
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
