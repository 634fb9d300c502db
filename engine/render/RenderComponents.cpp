/*
 * Maps scene-file JSON onto cameras, sprites, lines and particle systems. Each registration names
 * a component and ties its JSON keys either straight to a member or to a small function that
 * converts the value and hands it on. The FieldCodec specialisations stand ahead of the
 * registrations because C++ wants a specialisation declared before the first use that would
 * instantiate it. Readers report bad input by throwing: a missing required key, an array that is
 * too short, a value of the wrong type or an unknown enum name.
 */
#include "engine/render/RenderComponents.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"

namespace fz {

// A number or [min, max].
template <>
struct FieldCodec<FloatRange> {
    // A bare number gives equal bounds: 2 reads as 2 to 2, while [1, 3] and {"min": 1, "max": 3}
    // both read as 1 to 3. The bounds are stored in the order given, without sorting, and array
    // entries past the second are ignored.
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

// Only count is required. The fallbacks repeat the defaults in ParticleBurst, so change both
// together: {"count": 5} means one cycle of five particles at time 0.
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
    // Binding references first lets both JSON forms share the colour reads below. The colours are
    // written before enabled, so if one of them throws, enabled keeps its earlier value.
    static void read(const nlohmann::json& j, ColorOverLifetime& field, LoadContext& ctx) {
        const nlohmann::json& start = j.is_array() ? j.at(0) : j.at("start");
        const nlohmann::json& end = j.is_array() ? j.at(1) : j.at("end");
        FieldCodec<Color>::read(start, field.start, ctx);
        FieldCodec<Color>::read(end, field.end, ctx);
        // The array test must come first: value() throws on anything but an object, and the short
        // circuit keeps it from being called on an array.
        field.enabled = j.is_array() || j.value("enabled", true);
    }
};

// Takes the same two forms as the colour gradient, with plain numbers: [1, 0] shrinks a particle
// from its full start size to nothing and switches the curve on.
template <>
struct FieldCodec<SizeOverLifetime> {
    static void read(const nlohmann::json& j, SizeOverLifetime& field, LoadContext&) {
        field.start = j.is_array() ? j.at(0).get<float>() : j.at("start").get<float>();
        field.end = j.is_array() ? j.at(1).get<float>() : j.at("end").get<float>();
        field.enabled = j.is_array() || j.value("enabled", true);
    }
};

namespace {

// An enum field by name or by number.
template <class E>
E enumValue(const nlohmann::json& j, std::initializer_list<std::pair<const char*, E>> names) {
    // Only JSON integers count as numbers here. 1.0 is stored as a float, so it falls through to
    // the string read and throws.
    if (j.is_number_integer()) {
        int index = j.get<int>();
        // Checked before the pointer arithmetic below, which would otherwise leave the list. With
        // four names, 0 to 3 pass and 4 throws.
        if (index < 0 || index >= static_cast<int>(names.size())) {
            throw std::invalid_argument("no value " + std::to_string(index));
        }
        // The number is a position in the caller's list, not the enumerator's own value.
        // Reordering a list therefore changes what numeric scene files mean.
        return (names.begin() + index)->second;
    }
    std::string name = j.get<std::string>();
    // The match is exact, including case: "box" does not find "Box".
    for (const auto& [label, value] : names) {
        if (name == label) return value;
    }
    throw std::invalid_argument("no value '" + name + "'");
}

}  // namespace

// Friend of the render components, so their fields can be registered by member.
struct RenderComponentFields {
    static void registerCamera(ComponentRegistry& registry);
    static void registerSpriteRenderer(ComponentRegistry& registry);
    static void registerLineRenderer(ComponentRegistry& registry);
    static void registerParticleSystem(ComponentRegistry& registry);
};

// The size goes through its setter, while the background colour is written straight to the member.
void RenderComponentFields::registerCamera(ComponentRegistry& registry) {
    registry.add<Camera>("Camera")
        .custom("orthographicSize", [](Camera& c, const nlohmann::json& j,
                                       LoadContext&) { c.setOrthographicSize(j.get<float>()); })
        .field("backgroundColor", &Camera::backgroundColor_);
}

void RenderComponentFields::registerSpriteRenderer(ComponentRegistry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite_)
        .field("color", &SpriteRenderer::color_)
        .field("flipX", &SpriteRenderer::flipX_)
        .field("flipY", &SpriteRenderer::flipY_)
        .field("sortingOrder", &SpriteRenderer::sortingOrder_)
        .custom("drawMode",
                [](SpriteRenderer& r, const nlohmann::json& j, LoadContext&) {
                    // By number, 0 is Simple, 1 is Sliced and 2 is Tiled, following this list.
                    r.setDrawMode(enumValue<SpriteDrawMode>(j, {{"Simple", SpriteDrawMode::Simple},
                                                                {"Sliced", SpriteDrawMode::Sliced},
                                                                {"Tiled", SpriteDrawMode::Tiled}}));
                })
        .custom("size", [](SpriteRenderer& r, const nlohmann::json& j, LoadContext& ctx) {
            // Read into a local first, so that a malformed size throws before the setter is
            // called.
            Vec2 size;
            FieldCodec<Vec2>::read(j, size, ctx);
            r.setSize(size);
        });
}

void RenderComponentFields::registerLineRenderer(ComponentRegistry& registry) {
    registry.add<LineRenderer>("LineRenderer")
        .field("positions", &LineRenderer::positions_)
        .field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .field("loop", &LineRenderer::loop_)
        .custom("width", [](LineRenderer& r, const nlohmann::json& j,
                            LoadContext&) { r.setWidth(j.get<float>()); })
        .field("startWidth", &LineRenderer::startWidth_)
        .field("endWidth", &LineRenderer::endWidth_)
        .custom("color",
                [](LineRenderer& r, const nlohmann::json& j, LoadContext& ctx) {
                    // The single colour goes through setColor, whereas startColor and endColor
                    // write their members directly.
                    Color c;
                    FieldCodec<Color>::read(j, c, ctx);
                    r.setColor(c);
                })
        .field("startColor", &LineRenderer::startColor_)
        .field("endColor", &LineRenderer::endColor_)
        .field("sortingOrder", &LineRenderer::sortingOrder_);
}

// Most settings are bound member by member. The two enums need a custom reader so that they accept
// a name as well as a number.
void RenderComponentFields::registerParticleSystem(ComponentRegistry& registry) {
    using P = ParticleSystem;
    registry.add<P>("ParticleSystem")
        .field("duration", &P::duration)
        .field("looping", &P::looping)
        .field("playOnAwake", &P::playOnAwake)
        .field("startLifetime", &P::startLifetime)
        .field("startSpeed", &P::startSpeed)
        .field("startSize", &P::startSize)
        .field("startColor", &P::startColor)
        .field("gravityModifier", &P::gravityModifier)
        .field("rateOverTime", &P::rateOverTime)
        .field("bursts", &P::bursts)
        .custom("shape",
                [](P& p, const nlohmann::json& j, LoadContext&) {
                    // By number, 0 to 3 give Point, Circle, Box and Cone. Keep this list in step
                    // with the order of ParticleShape.
                    p.shape = enumValue<ParticleShape>(j, {{"Point", ParticleShape::Point},
                                                           {"Circle", ParticleShape::Circle},
                                                           {"Box", ParticleShape::Box},
                                                           {"Cone", ParticleShape::Cone}});
                })
        .field("shapeRadius", &P::shapeRadius)
        .field("shapeBoxSize", &P::shapeBoxSize)
        .field("shapeAngle", &P::shapeAngle)
        .field("sizeOverLifetime", &P::sizeOverLifetime)
        .field("colorOverLifetime", &P::colorOverLifetime)
        .field("maxParticles", &P::maxParticles)
        .field("useUnscaledTime", &P::useUnscaledTime)
        .custom("simulationSpace",
                [](P& p, const nlohmann::json& j, LoadContext&) {
                    // By number, 0 is Local and 1 is World.
                    p.simulationSpace = enumValue<SimulationSpace>(
                        j, {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
                })
        .field("collision", &P::collision)
        .field("sprite", &P::sprite)
        .field("randomSeed", &P::randomSeed)
        .field("sortingOrder", &P::sortingOrder_);
}

void registerRenderComponents() {
    auto& registry = ComponentRegistry::global();
    RenderComponentFields::registerCamera(registry);
    RenderComponentFields::registerSpriteRenderer(registry);
    RenderComponentFields::registerLineRenderer(registry);
    RenderComponentFields::registerParticleSystem(registry);
}

}  // namespace fz
