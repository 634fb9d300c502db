#pragma once

#include <memory>

#include "engine/platform/window/SdlWindow.h"
#include "engine/render/Renderer2D.h"

namespace fz {

class Engine;
class Window;

// What the app draws with: a window (real or headless) and its renderer, attached to the
// engine's render queue for as long as the display lives (destroy it before the engine).
// One frame of the app:
//   display->window().pollEvents();
//   if (!display->window().paused()) engine.step(dt);   // draws in the render phase
//   display->window().present();
class Display {
public:
    // Null (logged) when the window cannot be made.
    static std::unique_ptr<Display> openHeadless(Engine& engine);
    static std::unique_ptr<Display> openWindow(Engine& engine, const WindowOptions& options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Window& window() const { return *window_; }
    Renderer2D& renderer() const { return *renderer_; }

private:
    Display(Engine& engine, std::unique_ptr<Window> window);

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer2D> renderer_;  // before the window goes: its textures die with it
};

}  // namespace fz
