/*
 * Works out where an object is drawn this frame. The view is copied from the camera at
 * construction, while object poses are computed on each call, walking up the parents until a drawn
 * body pose or the root is found.
 */
#include "engine/render/RenderContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPose.h"

namespace fz {

namespace {

struct Pose {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

// The same composition as Transform's world values, with drawn body poses put in.
Pose worldPose(const Transform& t, const RenderPoseSource* poses) {
    Pose drawn;
    if (poses && poses->renderPose(t.gameObject(), drawn.position, drawn.rotation)) {
        drawn.scale = t.lossyScale();
        return drawn;
    }
    // Example: local (1, 0) under an unrotated parent at (10, 0) with scale 2 lands at (12, 0).
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    Pose parent = worldPose(*t.parent(), poses);
    return {parent.position + rotated(scaled(t.localPosition(), parent.scale), parent.rotation),
            parent.rotation + t.localRotation(), scaled(parent.scale, t.localScale())};
}

}  // namespace

RenderContext::RenderContext(Renderer2D& renderer, const Camera* camera,
                             const RenderPoseSource* poses)
    : renderer_(renderer), camera_(camera), poses_(poses) {
    // Without a camera the members keep their defaults, including one pixel per unit.
    if (camera_) {
        worldToScreen_ = camera_->worldToScreenMatrix();
        pixelsPerUnit_ = camera_->pixelsPerUnit();
    }
}

Affine2 RenderContext::localToWorld(const Transform& transform) const {
    Pose pose = worldPose(transform, poses_);
    return Affine2::trs(pose.position, pose.rotation, pose.scale);
}

}  // namespace fz
