#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/window/Screen.h"

struct SDL_Renderer;

namespace fz {

// The seam between the game and the OS display: where frames are drawn, shown and captured,
// and where OS events come from. The app drives it once per frame:
//   window.pollEvents();          // input to fz::Input, window state to paused()/quitRequested()
//   engine.step(dt);              // the render phase draws into the window's target
//   window.present();
// Everything is drawn into a logical portrait screen (fz::Screen, 720x1280); the window shows it
// letterboxed. Game code never sees this class, only Screen, Input and the renderers.
class Window {
public:
    virtual ~Window() = default;

    // The SDL renderer everything is drawn with (for Renderer2D, not for game code).
    virtual SDL_Renderer* renderer() const = 0;
    // Target pixels per logical screen pixel: 1 headless, more on a large or high-DPI window.
    virtual float pixelScale() const = 0;
    // Makes the frame's target current; called before drawing a frame.
    virtual void bindTarget() = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // Writes the last frame drawn as a PNG file. False, with a log line, when it cannot.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    // The same, scaled down to width x height pixels (see scaleDown); of the part `area` of the
    // logical screen only, when given.
    virtual bool saveThumbnail(const std::filesystem::path& file, int width, int height,
                               std::optional<ScreenRect> area = std::nullopt) = 0;
    // Drains the OS event queue.
    virtual void pollEvents() = 0;
    // Whether present() waits for the display; if not, the app paces frames itself.
    virtual bool vsync() const { return false; }

    // Minimised or sent to the background: the app pauses music and game time meanwhile.
    bool paused() const { return paused_; }
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

protected:
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace fz
