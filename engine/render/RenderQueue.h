#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace fz {

class Camera;
class Renderer2D;
class RenderItem;
class RenderPoseSource;

// The one list of everything drawn, in the render phase: world renderers and UI canvases by
// sorting order (ties in creation order), through the main camera. Draws only once a renderer
// is attached (the app attaches the window's); without one, the frame runs undrawn.
class RenderQueue : public System {
public:
    // What a frame shows: everything, or the world alone (a level's picture, no UI over it).
    enum class Layers { All, WorldOnly };

    ~RenderQueue() override;
    int order() const override { return 1000; }
    void render() override;

    void setRenderer(Renderer2D* renderer) { renderer_ = renderer; }
    Renderer2D* renderer() const { return renderer_; }
    // Set by the physics side; null draws every object at its Transform.
    void setPoseSource(const RenderPoseSource* source) { poses_ = source; }

    void add(RenderItem& item);
    void remove(RenderItem& item);
    // The items in the order the next frame draws them.
    std::vector<RenderItem*> drawOrder() const;
    // Draws one frame with the given renderer: clear to the camera's background, every item
    // of the layers asked for.
    void drawFrame(Renderer2D& renderer, Layers layers = Layers::All);

    // Enabled cameras, in creation order; Camera::main picks from them.
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    Camera* mainCamera() const;

private:
    std::vector<RenderItem*> items_;
    std::vector<Camera*> cameras_;
    Renderer2D* renderer_ = nullptr;
    const RenderPoseSource* poses_ = nullptr;
};

}  // namespace fz
