#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Affine2.h"
#include "engine/ui/ImageGeometry.h"

namespace fz {

class Canvas;
class Renderer2D;
class Sprite;
class Transform;
struct TextImage;

// What a widget draws with while its canvas walks the tree: the mapping from a widget's
// local units to screen pixels (with the pressed-button shrink of enclosing buttons),
// and the clip of enclosing masks.
class UiDrawContext {
public:
    UiDrawContext(Renderer2D& renderer, const Canvas& canvas);
    ~UiDrawContext();
    UiDrawContext(const UiDrawContext&) = delete;
    UiDrawContext& operator=(const UiDrawContext&) = delete;

    Renderer2D& renderer() const { return renderer_; }
    Affine2 localToScreen(const Transform& transform) const;
    // Screen pixels per local unit of a widget, vertically (for raster sizes).
    float pixelsPerUnit(const Transform& transform) const;

    // Triangles (three vertices each) in the widget's local units, sampling the sprite
    // (or plain colour without one).
    void drawTriangles(const Transform& transform, const Sprite* sprite,
                       std::span<const UiVertex> triangles, Color color);
    // A rendered text block stretched over a local rectangle.
    void drawTextImage(const Transform& transform, const TextImage& image, const Rect& rect,
                       Color color);

    // Everything drawn until pop is scaled by factor about a screen point.
    void pushScale(Vec2 screenCentre, float factor);
    void popScale();
    // Drawing is limited to the intersection of the pushed rectangles.
    void pushClip(const ScreenRect& rect);
    void popClip();

private:
    void applyClip();

    Renderer2D& renderer_;
    Affine2 worldToScreen_;
    std::vector<Affine2> post_;  // screen-to-screen, innermost last
    std::vector<ScreenRect> clips_;
};

// The local-to-world map of a Transform, as Transform::transformPoint computes it.
Affine2 localToWorld(const Transform& transform);

}  // namespace fz
