#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderItem.h"

namespace fz {

class Camera;
class Graphic;
class RenderContext;
class Scene;
class UiDrawContext;

// The root of a widget tree. Its rectangle is the screen measured in canvas units:
// the reference resolution scaled to the window, matching width, height or a blend.
// It takes one place in the render queue, at its sorting order, and draws its widgets
// in hierarchy order (later siblings on top).
//
// ScreenSpaceOverlay places the canvas in screen pixels (the world is the screen);
// ScreenSpaceCamera places it in the world in front of its render camera, so widget
// positions are world positions (effects can be spawned at them). Without a camera it
// falls back to overlay.
//
// A canvas nested in another follows its parent's layout; with overrideSorting it
// takes a place of its own in the render queue (a list drawn above its dialog).
class Canvas : public Behaviour, public RenderItem {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    static constexpr Vec2 kReferenceResolution{720.0f, 1280.0f};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    Vec2 referenceResolution = kReferenceResolution;
    // 0 matches the width, 1 the height, between them a blend on a log scale.
    float matchWidthOrHeight = 0.5f;
    bool overrideSorting = false;

    // A nested canvas without overrideSorting reads its parent's order.
    int sortingOrder() const override;
    void setSortingOrder(int order) { sortingOrder_ = order; }

    bool isRootCanvas() const;
    // Takes its own place in the render queue: a root, or a nested canvas that overrides.
    bool isSortingRoot() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vec2 size() const;
    // Screen pixels (origin lower-left, y up, as Screen and input use them) to the
    // canvas's world space and back.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    Affine2 worldToScreenMatrix() const;
    // Screen pixels per world unit of this canvas's space.
    float pixelsPerWorldUnit() const;

    // Places the root canvas and lays out its tree for the current screen.
    void updateLayout();
    static void layoutAll(Scene& scene);
    // The canvases that sort on their own, in drawing order (ascending sorting order,
    // then scene order).
    static std::vector<Canvas*> inDrawOrder(Scene& scene);

    // Appends the raycast targets under a screen point, topmost first.
    void raycast(Vec2 screenPoint, std::vector<Graphic*>& hits) const;
    // Lays out and draws the widget tree (nested sorting roots draw themselves).
    void draw(RenderContext& context) override;
    bool isUi() const override { return true; }
    void drawTree(UiDrawContext& context);

    ~Canvas() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    Camera* camera() const;

    int sortingOrder_ = 0;
};

}  // namespace fz
