#pragma once

#include "engine/physics/Collider2D.h"

namespace fz {

// A circle around the offset; the radius scales with the larger axis of the scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void addShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;
    float reach() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace fz
