#pragma once

#include "engine/render/Affine2.h"

namespace fz {

class Camera;
class Renderer2D;
class RenderPoseSource;
class Transform;

// What an item gets to draw with: the renderer (screen pixels) and the main camera's view.
class RenderContext {
public:
    RenderContext(Renderer2D& renderer, const Camera* camera, const RenderPoseSource* poses);

    Renderer2D& renderer() const { return renderer_; }
    // The main camera; null when the scene has none (world renderers then draw nothing).
    const Camera* camera() const { return camera_; }
    // World units to screen pixels through the main camera (identity without one).
    const Affine2& worldToScreen() const { return worldToScreen_; }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The object's local-to-world map as drawn this frame: interpolated body poses honoured.
    Affine2 localToWorld(const Transform& transform) const;
    Affine2 localToScreen(const Transform& transform) const {
        return worldToScreen_ * localToWorld(transform);
    }

private:
    Renderer2D& renderer_;
    const Camera* camera_;
    const RenderPoseSource* poses_;
    Affine2 worldToScreen_;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace fz
