#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace fz {

// An orthographic camera looking at the world from its object's position (and rotation).
// It shows 2 * orthographicSize world units of height and as much width as the screen's
// aspect gives (9 x 16 units at the level's size of 8 on the portrait reference screen).
// Viewport coordinates run 0..1 from the lower-left corner; screen coordinates are logical
// screen pixels, origin lower-left, y up.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when
    // there is none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }

    float aspect() const;
    // Width and height of the view in world units.
    Vec2 viewSize() const;
    float pixelsPerUnit() const;

    Vec2 worldToViewport(Vec2 world) const;
    Vec2 viewportToWorld(Vec2 viewport) const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    Affine2 worldToScreenMatrix() const;

    std::uint64_t creationIndex() const { return creationIndex_; }

    void onEnable() override;
    void onDisable() override;

private:
    template <class T>
    friend struct RenderComponentFields;
    float orthographicSize_ = 5.0f;
    // The usual default of a new camera: a dim blue.
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 1.0f};
    std::uint64_t creationIndex_;
};

}  // namespace fz
