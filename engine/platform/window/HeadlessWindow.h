#pragma once

#include <memory>

#include "engine/platform/window/Window.h"

struct SDL_Surface;

namespace fz {

// A window without a display: frames are drawn by the software renderer into a surface of the
// reference size, so headless runs draw exactly the same pixels on every machine. Needs no
// video driver at all.
class HeadlessWindow final : public Window {
public:
    // Null, with a log line, when the surface or renderer cannot be made.
    static std::unique_ptr<HeadlessWindow> create();
    ~HeadlessWindow() override;

    SDL_Renderer* renderer() const override { return renderer_; }
    float pixelScale() const override { return 1.0f; }
    void bindTarget() override;
    void present() override;
    bool saveScreenshot(const std::filesystem::path& file) override;
    bool saveThumbnail(const std::filesystem::path& file, int width, int height,
                       std::optional<ScreenRect> area = std::nullopt) override;
    // A quit signal (SIGTERM, SIGINT) is the headless run's quit.
    void pollEvents() override;

private:
    HeadlessWindow() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace fz
