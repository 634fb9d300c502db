#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace fz {

class Joint2D;

// Scene files name the connected body by reference; it resolves once the whole file
// exists, and the joint is made at the next physics step, so nothing is redone then.
struct JointLoading {
    static void readConnectedBody(Joint2D& joint, const nlohmann::json& j, LoadContext& ctx);
};

namespace detail {

std::string lowered(std::string text);
Vec2 readVec2(const nlohmann::json& j, LoadContext& ctx);
// A place or size (metres) for the physics, a length, and an outline. One beyond what Box2D
// takes (kMaxPhysicsLength, kMaxColliderPoints) throws with the reason, so the loader logs
// it and the field keeps its value.
Vec2 readPhysicsVec2(const nlohmann::json& j, LoadContext& ctx);
float readPhysicsLength(const nlohmann::json& j);
std::vector<Vec2> readPoints(const nlohmann::json& j, LoadContext& ctx);
// {"friction", "bounciness"}; null for none.
std::optional<PhysicsMaterial2D> readMaterial(const nlohmann::json& j);
// The number at `key` of an object, `fallback` when it has none; one out of range throws.
float numberOr(const nlohmann::json& j, const char* key, float fallback);
// A number, or "Infinity": JSON has no infinity.
float readLimit(const nlohmann::json& j);

// The fields every collider has, for a collider type C.
template <class C>
void colliderFields(ComponentRegistry::Builder<C>& type) {
    using nlohmann::json;
    type.custom("isTrigger",
                [](C& c, const json& j, LoadContext&) { c.setIsTrigger(j.get<bool>()); })
        .custom("offset",
                [](C& c, const json& j, LoadContext& ctx) { c.setOffset(readPhysicsVec2(j, ctx)); })
        .custom("material",
                [](C& c, const json& j, LoadContext&) { c.setMaterial(readMaterial(j)); })
        .custom("layer", [](C& c, const json& j, LoadContext&) { c.setLayer(readNumber<int>(j)); });
}

// The fields every joint has, for a joint type J.
template <class J>
void jointFields(ComponentRegistry::Builder<J>& type) {
    using nlohmann::json;
    type.custom("connectedBody",
                [](J& joint, const json& j, LoadContext& ctx) {
                    JointLoading::readConnectedBody(joint, j, ctx);
                })
        .custom("enableCollision", [](J& joint, const json& j,
                                      LoadContext&) { joint.setEnableCollision(j.get<bool>()); })
        .custom("breakForce",
                [](J& joint, const json& j, LoadContext&) { joint.setBreakForce(readLimit(j)); })
        .custom("breakTorque",
                [](J& joint, const json& j, LoadContext&) { joint.setBreakTorque(readLimit(j)); })
        .custom("anchor", [](J& joint, const json& j,
                             LoadContext& ctx) { joint.setAnchor(readPhysicsVec2(j, ctx)); })
        .custom("connectedAnchor",
                [](J& joint, const json& j, LoadContext& ctx) {
                    joint.setConnectedAnchor(readPhysicsVec2(j, ctx));
                })
        .custom("autoConfigureConnectedAnchor", [](J& joint, const json& j, LoadContext&) {
            joint.setAutoConfigureConnectedAnchor(j.get<bool>());
        });
}

}  // namespace detail

}  // namespace fz
