#pragma once

#include "engine/core/Math.h"

namespace fz {

// A value picked at random between two bounds for each particle (equal bounds: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float low, float high) : min(low), max(high) {}
    constexpr float at(float t) const { return lerp(min, max, t); }
    constexpr bool operator==(const FloatRange&) const = default;
};

// A two-key gradient over a particle's life (0 at birth, 1 at death), multiplying the start
// colour; off by default.
struct ColorOverLifetime {
    bool enabled = false;
    Color start;
    Color end;
    constexpr Color at(float t) const { return enabled ? lerp(start, end, t) : Color{}; }
};

// A two-key curve over a particle's life, multiplying the start size; off by default.
struct SizeOverLifetime {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
    constexpr float at(float t) const { return enabled ? lerp(start, end, t) : 1.0f; }
};

// count particles at time seconds into each cycle of the system, repeated cycles times
// interval seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    int cycles = 1;
    float interval = 0.01f;
};

// Where particles are born, in the emitter's local space, and which way they go:
// Point: at the origin, any direction. Circle: inside the radius, outward. Box: inside the
// box, along local +y. Cone: along a base of 2 * radius on the local x axis, along local +y
// spread by up to angle degrees either side.
enum class ParticleShape { Point, Circle, Box, Cone };

// World: particles stay where they were born. Local: they move with the emitter.
enum class SimulationSpace { Local, World };

// One live particle. Positions and velocity are in world units, whatever the space.
struct Particle {
    Vec2 position;
    Vec2 previousPosition;  // before the last step: with position, the path a step covered
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;
    bool alive = true;
};

}  // namespace fz
