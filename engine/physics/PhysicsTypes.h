#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace fz {

class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: a push over the coming step (N). Impulse: an instant change of momentum (N·s).
enum class ForceMode2D { Force, Impulse };

// Surface response of a collider. Friction mixes as the geometric mean of both sides,
// bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The farthest coordinate and the longest length the physics takes, in metres. Box2D computes
// in floats, whose spacing at 1e6 m is 6 cm, already coarser than its 5 mm contact slop; far
// past it (a box of 1e10 m) its own assertions fail. Levels span about 10 m, and the farthest
// shipped object is parked 1e4 m away.
constexpr float kMaxPhysicsLength = 1e6f;
// Corners of one polygon or edge collider. Outlines are split into convex pieces by a search
// that grows with the cube of the count; shipped outlines have at most 6.
constexpr size_t kMaxColliderPoints = 128;

// Within kMaxPhysicsLength of the origin on both axes (NaN and infinities are not).
inline bool withinPhysicsReach(Vec2 v) {
    return std::abs(v.x) <= kMaxPhysicsLength && std::abs(v.y) <= kMaxPhysicsLength;
}

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;  // surface normal at the hit, facing the ray
    float distance = 0.0f;
};

// One particle's motion over a step: where it was and where it is now.
struct ParticleSegment {
    Vec2 from;
    Vec2 to;
};

struct ParticleHit {
    size_t particle = 0;  // index into the segments given
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float fraction = 0.0f;  // along the segment, 0 at from, 1 at to
};

}  // namespace fz
