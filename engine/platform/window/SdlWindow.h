#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/window/Window.h"

struct SDL_Window;
struct SDL_Texture;
union SDL_Event;

namespace fz {

struct WindowOptions {
    std::string title = "Fizzle";
    // Window size in OS units; 0 fits a 9:16 window into most of the display.
    int width = 0;
    int height = 0;
    // Skip the accelerated renderer (the software one is always the fallback).
    bool softwareRenderer = false;
};

// A real, resizable, high-DPI aware window. Frames are drawn into a portrait target texture
// (the reference size times pixelScale) and shown letterboxed with black bars. Works with the
// offscreen video driver too, for tests.
class SdlWindow final : public Window {
public:
    // Null, with a log line, when the video driver, window or renderer fails.
    static std::unique_ptr<SdlWindow> create(const WindowOptions& options = {});
    ~SdlWindow() override;

    SDL_Renderer* renderer() const override { return renderer_; }
    float pixelScale() const override { return static_cast<float>(targetScale_); }
    void bindTarget() override;
    void present() override;
    bool saveScreenshot(const std::filesystem::path& file) override;
    bool saveThumbnail(const std::filesystem::path& file, int width, int height,
                       std::optional<ScreenRect> area = std::nullopt) override;
    void pollEvents() override;
    bool vsync() const override { return vsync_; }

    bool softwareRendering() const { return software_; }
    // Window point (as the OS reports pointer positions) to logical screen pixel.
    Vec2 windowToScreen(Vec2 windowPoint) const;

private:
    SdlWindow() = default;
    bool makeRenderer(bool softwareOnly);
    // The target scale the current output size asks for.
    int wantedTargetScale() const;
    bool makeTarget(int scale);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int targetScale_ = 1;
    bool vsync_ = false;
    bool software_ = false;
    bool videoStarted_ = false;
};

}  // namespace fz
