#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace fz {

// A solid outline (either winding). A concave one, or one with more corners than a
// Box2D polygon holds, is split into convex pieces.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void addShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;
    float reach() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vec2>> pieces_ = {points_};
};

}  // namespace fz
