#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsFieldReaders.h"
#include "engine/physics/PolygonCollider2D.h"

namespace fz {

namespace {

// Shapes thinner than Box2D's contact slop are left out rather than made degenerate.
constexpr float kMinExtent = b2_linearSlop;

float farthestOf(const std::vector<Vec2>& points, Vec2 offset) {
    float farthest = 0.0f;
    for (Vec2 p : points) {
        float distance = (offset + p).length();
        if (std::isnan(distance)) return distance;  // no shape is within reach then
        farthest = std::max(farthest, distance);
    }
    return farthest;
}

}  // namespace

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::addShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
    Vec2 extent = scaled(size_, frame.scale);
    // The scaled extent serves only this test; the corners below start from the unscaled size and
    // go through frame.toBody. std::abs lets a mirrored, negative extent pass.
    if (std::abs(extent.x) < kMinExtent || std::abs(extent.y) < kMinExtent) return;
    Vec2 half = size_ * 0.5f;
    Vec2 corners[4] = {frame.toBody(offset() + Vec2{-half.x, -half.y}),
                       frame.toBody(offset() + Vec2{half.x, -half.y}),
                       frame.toBody(offset() + Vec2{half.x, half.y}),
                       frame.toBody(offset() + Vec2{-half.x, half.y})};
    b2PolygonShape shape;
    if (makePolygon(corners, shape)) sink(shape);
}

float BoxCollider2D::reach() const {
    return offset().length() + (size_ * 0.5f).length();
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::addShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
    float radius = radius_ * frame.radiusScale();
    // Written as a negated >= so that a NaN radius is rejected too; radius < kMinExtent would let
    // it through.
    if (!(radius >= kMinExtent)) return;
    b2CircleShape shape;
    shape.m_p = toB2(frame.toBody(offset()));
    shape.m_radius = radius;
    sink(shape);
}

float CircleCollider2D::reach() const {
    return offset().length() + std::abs(radius_);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // The split is done once here and kept, so addShapes only has to place the pieces. Box2D
    // polygons must be convex and hold at most b2_maxPolygonVertices points, hence the limit.
    pieces_ = convexPieces(points_, b2_maxPolygonVertices);
    // An empty outline is a valid way to clear the collider and logs nothing; only points that
    // yield no piece are reported.
    if (pieces_.empty() && !points_.empty())
        logError("{}: polygon collider outline has no area", gameObject().name());
    shapeChanged();
}

void PolygonCollider2D::addShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
    std::vector<Vec2> placed;
    for (const auto& piece : pieces_) {
        placed.clear();
        for (Vec2 p : piece) placed.push_back(frame.toBody(offset() + p));
        b2PolygonShape shape;
        // A piece that makePolygon refuses is skipped on its own, and the remaining pieces still
        // reach the sink.
        if (makePolygon(placed, shape)) sink(shape);
    }
}

float PolygonCollider2D::reach() const {
    return farthestOf(points_, offset());
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::addShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
    // Separate two-sided segments: a Box2D chain collides from one side only.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Vec2 a = frame.toBody(offset() + points_[i]);
        Vec2 b = frame.toBody(offset() + points_[i + 1]);
        // Compares squares to avoid a root. A short segment is skipped alone, so the ones after it
        // are still made; n points give at most n - 1 segments, and the last point is not joined
        // to the first.
        if ((b - a).lengthSquared() < kMinExtent * kMinExtent) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(toB2(a), toB2(b));
        sink(shape);
    }
}

float EdgeCollider2D::reach() const {
    return farthestOf(points_, offset());
}

namespace {

using nlohmann::json;

const ComponentRegistration<BoxCollider2D> boxRegistration("BoxCollider2D", [](auto& type) {
    detail::colliderFields(type);
    type.custom("size", [](BoxCollider2D& c, const json& j, LoadContext& ctx) {
        c.setSize(detail::readPhysicsVec2(j, ctx));
    });
});

const ComponentRegistration<CircleCollider2D> circleRegistration(
    "CircleCollider2D", [](auto& type) {
        detail::colliderFields(type);
        type.custom("radius", [](CircleCollider2D& c, const json& j, LoadContext&) {
            c.setRadius(detail::readPhysicsLength(j));
        });
    });

const ComponentRegistration<PolygonCollider2D> polygonRegistration(
    "PolygonCollider2D", [](auto& type) {
        detail::colliderFields(type);
        type.custom("points", [](PolygonCollider2D& c, const json& j, LoadContext& ctx) {
            c.setPoints(detail::readPoints(j, ctx));
        });
    });

const ComponentRegistration<EdgeCollider2D> edgeRegistration("EdgeCollider2D", [](auto& type) {
    detail::colliderFields(type);
    type.custom("points", [](EdgeCollider2D& c, const json& j, LoadContext& ctx) {
        c.setPoints(detail::readPoints(j, ctx));
    });
});

}  // namespace

}  // namespace fz
