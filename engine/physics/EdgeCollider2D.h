#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace fz {

// An open chain of two-sided segments through the points; it has no inside, so point
// queries never find it.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void addShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;
    float reach() const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace fz
