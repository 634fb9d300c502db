/*
 * Connects scene files to the physics components: each component type is registered under its
 * name, with a list of JSON fields and a small function that applies each one. The functions go
 * through the components' public setters, so loading follows the same path as game code; the
 * connected body of a joint is the exception. Fields shared by colliders or by joints come from
 * two templates that add them to a type's builder before its own fields are added. Malformed
 * values end in an exception from the readers or from the JSON library.
 */
#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace fz {

// Scene files name the connected body by reference; it resolves once the whole file
// exists, and the joint is made at the next physics step, so nothing is redone then.
struct JointLoading {
    // Writes the private members directly, as a friend of Joint2D, because setConnectedBody()
    // wants a body pointer and the reference may not lead to one yet.
    static void readConnectedBody(Joint2D& joint, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<Ref<Rigidbody2D>>::read(j, joint.connectedBody_, ctx);
        // Lets build() tell two null references apart: with "connectedBody": null the flag is
        // false and the joint ties to the world, while a named body that is gone leaves the joint
        // unmade.
        joint.connectedRequested_ = !j.is_null();
    }
};

namespace {

using nlohmann::json;

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

RigidbodyType2D readBodyType(const json& j) {
    if (j.is_number()) {
        // A fractional number is truncated here, so 1.7 is read as 1.
        int value = j.get<int>();
        // The cast below would accept any integer without complaint, so the range is checked
        // first: 2 passes, 3 throws.
        if (value < 0 || value > 2)
            throw std::invalid_argument("bodyType " + std::to_string(value));
        return static_cast<RigidbodyType2D>(value);
    }
    // Names match in any letter case, so "Static" and "STATIC" are the same. A value that is
    // neither number nor string makes get throw.
    std::string name = lowered(j.get<std::string>());
    if (name == "dynamic") return RigidbodyType2D::Dynamic;
    if (name == "kinematic") return RigidbodyType2D::Kinematic;
    if (name == "static") return RigidbodyType2D::Static;
    throw std::invalid_argument("bodyType " + name);
}

// JSON has no infinity: a string names it.
float readLimit(const json& j) {
    // Only the two spellings of infinity are accepted as text, in any letter case. Other strings
    // throw, even one that spells a number, such as "12".
    if (j.is_string()) {
        std::string name = lowered(j.get<std::string>());
        if (name == "infinity" || name == "inf") return kInfinity;
        throw std::invalid_argument("not a number: " + name);
    }
    return j.get<float>();
}

// Null yields no material at all, which differs from an empty object: {} yields a material with
// default values. A missing key keeps its default, so {"friction": 0.2} changes friction alone.
std::optional<PhysicsMaterial2D> readMaterial(const json& j) {
    if (j.is_null()) return std::nullopt;
    PhysicsMaterial2D material;
    material.friction = j.value("friction", material.friction);
    material.bounciness = j.value("bounciness", material.bounciness);
    return material;
}

// FieldCodec writes through a reference; returning the value instead lets the setters below take
// it in a single expression.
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

// Works for a type C that has these four setters; no common base is needed, since each lambda is
// compiled for the concrete collider.
template <class C>
void colliderFields(ComponentRegistry::Builder<C>& type) {
    type.custom("isTrigger",
                [](C& c, const json& j, LoadContext&) { c.setIsTrigger(j.get<bool>()); })
        .custom("offset",
                [](C& c, const json& j, LoadContext& ctx) { c.setOffset(readVec2(j, ctx)); })
        .custom("material",
                [](C& c, const json& j, LoadContext&) { c.setMaterial(readMaterial(j)); })
        .custom("layer", [](C& c, const json& j, LoadContext&) { c.setLayer(j.get<int>()); });
}

void registerBody(ComponentRegistry& registry) {
    using R = Rigidbody2D;
    // One function serves both "linearDrag" and "drag", so the two spellings cannot drift apart.
    // If a file gives both, the one applied last wins.
    auto drag = [](R& r, const json& j, LoadContext&) { r.setLinearDrag(j.get<float>()); };
    registry.add<R>("Rigidbody2D")
        .custom("bodyType",
                [](R& r, const json& j, LoadContext&) { r.setBodyType(readBodyType(j)); })
        .custom("isKinematic",
                [](R& r, const json& j, LoadContext&) { r.setIsKinematic(j.get<bool>()); })
        .custom("mass", [](R& r, const json& j, LoadContext&) { r.setMass(j.get<float>()); })
        .custom("inertia", [](R& r, const json& j, LoadContext&) { r.setInertia(j.get<float>()); })
        .custom("linearDrag", drag)
        .custom("drag", drag)
        .custom("angularDrag",
                [](R& r, const json& j, LoadContext&) { r.setAngularDrag(j.get<float>()); })
        .custom("gravityScale",
                [](R& r, const json& j, LoadContext&) { r.setGravityScale(j.get<float>()); })
        .custom("simulated",
                [](R& r, const json& j, LoadContext&) { r.setSimulated(j.get<bool>()); })
        .custom("freezeRotation",
                [](R& r, const json& j, LoadContext&) { r.setFreezeRotation(j.get<bool>()); })
        .custom("velocity",
                [](R& r, const json& j, LoadContext& ctx) { r.setVelocity(readVec2(j, ctx)); })
        .custom("angularVelocity",
                [](R& r, const json& j, LoadContext&) { r.setAngularVelocity(j.get<float>()); })
        .custom("material",
                [](R& r, const json& j, LoadContext&) { r.setMaterial(readMaterial(j)); });
}

void registerColliders(ComponentRegistry& registry) {
    // The builder is kept in a variable because colliderFields() takes it by non-const reference,
    // and the collider's own fields are then added to the same builder.
    auto box = registry.add<BoxCollider2D>("BoxCollider2D");
    colliderFields(box);
    box.custom("size", [](BoxCollider2D& c, const json& j, LoadContext& ctx) {
        c.setSize(readVec2(j, ctx));
    });
    auto circle = registry.add<CircleCollider2D>("CircleCollider2D");
    colliderFields(circle);
    circle.custom("radius", [](CircleCollider2D& c, const json& j, LoadContext&) {
        c.setRadius(j.get<float>());
    });
    auto polygon = registry.add<PolygonCollider2D>("PolygonCollider2D");
    colliderFields(polygon);
    polygon.custom("points", [](PolygonCollider2D& c, const json& j, LoadContext& ctx) {
        c.setPoints(readPoints(j, ctx));
    });
    auto edge = registry.add<EdgeCollider2D>("EdgeCollider2D");
    colliderFields(edge);
    edge.custom("points", [](EdgeCollider2D& c, const json& j, LoadContext& ctx) {
        c.setPoints(readPoints(j, ctx));
    });
}

// Templated on the joint type because the anchor setters belong to the concrete joints and are not
// part of Joint2D. A new joint type needs setAnchor(), setConnectedAnchor() and
// setAutoConfigureConnectedAnchor() to use this.
template <class J>
void jointFields(ComponentRegistry::Builder<J>& type) {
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
                             LoadContext& ctx) { joint.setAnchor(readVec2(j, ctx)); })
        .custom("connectedAnchor",
                [](J& joint, const json& j, LoadContext& ctx) {
                    joint.setConnectedAnchor(readVec2(j, ctx));
                })
        .custom("autoConfigureConnectedAnchor", [](J& joint, const json& j, LoadContext&) {
            joint.setAutoConfigureConnectedAnchor(j.get<bool>());
        });
}

void registerJoints(ComponentRegistry& registry) {
    using H = HingeJoint2D;
    auto hinge = registry.add<H>("HingeJoint2D");
    jointFields(hinge);
    hinge
        .custom("useLimits",
                [](H& h, const json& j, LoadContext&) { h.setUseLimits(j.get<bool>()); })
        .custom("limits",
                [](H& h, const json& j, LoadContext&) {
                    // A missing key falls back to the hinge's present angle, so {"max": 90} on a
                    // new hinge calls setLimits(0, 90). Both angles go in one call, so no
                    // half-updated pair is ever set.
                    h.setLimits(j.value("min", h.lowerAngle()), j.value("max", h.upperAngle()));
                })
        .custom("useMotor", [](H& h, const json& j, LoadContext&) { h.setUseMotor(j.get<bool>()); })
        .custom("motorSpeed",
                [](H& h, const json& j, LoadContext&) { h.setMotorSpeed(j.get<float>()); })
        .custom("maxMotorTorque",
                [](H& h, const json& j, LoadContext&) { h.setMaxMotorTorque(j.get<float>()); })
        .custom("motor", [](H& h, const json& j, LoadContext&) {
            // As with the limits, a missing key keeps the present value: {"motorSpeed": 50} on a
            // new hinge leaves the torque at 10000. This does not switch the motor on; "useMotor"
            // does that.
            h.setMotorSpeed(j.value("motorSpeed", h.motorSpeed()));
            h.setMaxMotorTorque(j.value("maxMotorTorque", h.maxMotorTorque()));
        });

    using S = SpringJoint2D;
    auto spring = registry.add<S>("SpringJoint2D");
    jointFields(spring);
    spring
        .custom("distance",
                [](S& s, const json& j, LoadContext&) { s.setDistance(j.get<float>()); })
        .custom(
            "autoConfigureDistance",
            [](S& s, const json& j, LoadContext&) { s.setAutoConfigureDistance(j.get<bool>()); })
        .custom("frequency",
                [](S& s, const json& j, LoadContext&) { s.setFrequency(j.get<float>()); })
        .custom("dampingRatio",
                [](S& s, const json& j, LoadContext&) { s.setDampingRatio(j.get<float>()); });
}

}  // namespace

// The one entry point of this code; a new physics component has to be reached from one of these
// three calls for scene files to be able to name it.
void registerPhysicsComponents(ComponentRegistry& registry) {
    registerBody(registry);
    registerColliders(registry);
    registerJoints(registry);
}

}  // namespace fz
