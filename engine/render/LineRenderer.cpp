/*
 * Draws a polyline by taking its points to screen space, measuring the distance along them, and
 * drawing one tapered segment per pair of points with circles over the joints. Enabling and
 * disabling the component joins and leaves the render queue. The end of the file registers the
 * type and its loadable fields.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderFieldReaders.h"
#include "engine/render/Renderer2D.h"

namespace fz {

namespace {
// Joints are rounded once a line is this many pixels wide, so corners show no notch.
constexpr float kRoundJointPixels = 2.0f;
}  // namespace

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line. Growing keeps the old points and adds default ones at the
    // end.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

Vec2 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::setPosition(int index, Vec2 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::onEnable() {
    joinRenderQueue(gameObject().scene().engine());
}

void LineRenderer::onDisable() {
    leaveRenderQueue();
}

void LineRenderer::draw(RenderContext& context) {
    if (positions_.size() < 2 || !context.camera()) return;
    Affine2 toScreen =
        useWorldSpace_ ? context.worldToScreen() : context.localToScreen(transform());
    std::vector<Vec2> points;
    for (Vec2 p : positions_) points.push_back(toScreen.apply(p));
    // Repeating the first point closes the shape without a special case below: a triangle becomes
    // 4 entries and 3 segments.
    if (loop_) points.push_back(points.front());
    // Width and colour follow the distance along the line.
    std::vector<float> along{0.0f};
    // Running length in pixels: segments of 30 and 10 give 0, 30, 40, so the middle point sits at
    // 0.75 of the blend.
    for (size_t i = 1; i < points.size(); ++i) {
        along.push_back(along.back() + (points[i] - points[i - 1]).length());
    }
    // When the points all coincide the length is 0; dividing by 1 instead keeps the fractions at
    // 0.
    float total = along.back() > 0.0f ? along.back() : 1.0f;
    // In local space the object's vertical scale also scales the width, whatever the line's
    // direction.
    float ppu = useWorldSpace_ ? context.pixelsPerUnit()
                               : context.localToScreen(transform()).axisScales().y;
    auto widthAt = [&](float t) { return lerp(startWidth_, endWidth_, t) * ppu; };
    auto colorAt = [&](float t) { return lerp(startColor_, endColor_, t); };
    Renderer2D& r = context.renderer();
    for (size_t i = 1; i < points.size(); ++i) {
        float t0 = along[i - 1] / total, t1 = along[i] / total;
        r.drawLine(points[i - 1], points[i], widthAt(t0), widthAt(t1), colorAt(t0), colorAt(t1));
    }
    // An open line has joints at its inner points alone. A closed one starts at 0 and still stops
    // before the repeated last entry, so the shared corner gets one circle.
    size_t first = loop_ ? 0 : 1, last = points.size() - 1;
    for (size_t i = first; i < last; ++i) {
        float t = along[i] / total, w = widthAt(t);
        if (w >= kRoundJointPixels) r.fillCircle(points[i], w * 0.5f, colorAt(t));
    }
}

template <>
struct RenderComponentFields<LineRenderer> {
    static void describe(ComponentRegistry::Builder<LineRenderer>& type) {
        // "width" and "color" are shorthands that set both ends at once, beside the separate start
        // and end fields.
        type.field("positions", &LineRenderer::positions_)
            .field("useWorldSpace", &LineRenderer::useWorldSpace_)
            .field("loop", &LineRenderer::loop_)
            .custom("width", [](LineRenderer& r, const nlohmann::json& j,
                                LoadContext&) { r.setWidth(j.get<float>()); })
            .field("startWidth", &LineRenderer::startWidth_)
            .field("endWidth", &LineRenderer::endWidth_)
            .custom("color",
                    [](LineRenderer& r, const nlohmann::json& j, LoadContext& ctx) {
                        Color c;
                        FieldCodec<Color>::read(j, c, ctx);
                        r.setColor(c);
                    })
            .field("startColor", &LineRenderer::startColor_)
            .field("endColor", &LineRenderer::endColor_)
            .field("sortingOrder", &LineRenderer::sortingOrder_);
    }
};

namespace {
const ComponentRegistration<LineRenderer> registration(
    "LineRenderer", RenderComponentFields<LineRenderer>::describe);
}  // namespace

}  // namespace fz
