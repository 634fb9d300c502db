/*
 * Builds a renderer on a window and lends its raw pointer to the engine's render queue, taking it
 * back before the renderer and then the window are destroyed.
 */
#include "engine/render/Display.h"

#include "engine/core/Engine.h"
#include "engine/platform/window/HeadlessWindow.h"
#include "engine/render/RenderQueue.h"

namespace fz {

Display::Display(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine), window_(std::move(window)) {
    renderer_ = std::make_unique<Renderer2D>(*window_);
    engine_.system<RenderQueue>().setRenderer(renderer_.get());
}

Display::~Display() {
    // The queue may be gone already or hold another renderer by now, so the pointer is cleared
    // just when it is still this display's own.
    if (auto* queue = engine_.findSystem<RenderQueue>();
        queue && queue->renderer() == renderer_.get()) {
        queue->setRenderer(nullptr);
    }
    renderer_.reset();
    window_.reset();
}

std::unique_ptr<Display> Display::openHeadless(Engine& engine) {
    auto window = HeadlessWindow::create();
    if (!window) return nullptr;
    return std::unique_ptr<Display>(new Display(engine, std::move(window)));
}

std::unique_ptr<Display> Display::openWindow(Engine& engine, const WindowOptions& options) {
    auto window = SdlWindow::create(options);
    if (!window) return nullptr;
    return std::unique_ptr<Display>(new Display(engine, std::move(window)));
}

}  // namespace fz
