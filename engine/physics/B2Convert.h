#pragma once

// Conversions between the engine's types and Box2D's, for this module's sources only.

#include <box2d/box2d.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ConvexDecomposition.h"

namespace fz {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 toVec(const b2Vec2& v) {
    return {v.x, v.y};
}

inline bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D asserts on degenerate polygons, so only a hull with real area gets through.
inline bool makePolygon(std::span<const Vec2> points, b2PolygonShape& shape) {
    constexpr float kMinArea = 1e-5f;
    std::vector<Vec2> hull = convexHull(points, b2_linearSlop);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    if (std::abs(signedArea(hull)) < kMinArea) return false;
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) vertices[i] = toB2(hull[i]);
    shape.Set(vertices, static_cast<int32>(hull.size()));
    return true;
}

}  // namespace fz
