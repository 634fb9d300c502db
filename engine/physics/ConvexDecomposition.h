#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace fz {

// Positive for a counter-clockwise outline.
float signedArea(std::span<const Vec2> outline);

// The convex hull, counter-clockwise, without collinear or near-duplicate points
// (closer than weldDistance). Fewer than 3 points back means the input has no area.
std::vector<Vec2> convexHull(std::span<const Vec2> points, float weldDistance);

// Splits a simple outline (either winding, no self-crossings) into convex pieces of at
// most maxVertices each, counter-clockwise: ear clipping into triangles, then merging
// neighbours for as long as the union stays convex and small enough. A convex outline
// that fits comes back whole.
std::vector<std::vector<Vec2>> convexPieces(std::span<const Vec2> outline, size_t maxVertices = 8);

}  // namespace fz
