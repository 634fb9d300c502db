#pragma once

#include "engine/physics/Collider2D.h"

namespace fz {

// A box of `size` centred on the offset. A side of (near) zero length leaves no shape.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void addShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;
    float reach() const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace fz
