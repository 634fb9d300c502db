#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Math.h"
#include "tests/support/EngineFixture.h"

namespace fz {
class Engine;
class HeadlessWindow;
class Renderer2D;
}  // namespace fz

namespace fz::test {

// What a player would see: the engine's frames drawn into a headless 720x1280 window under a
// main camera. Pictures go to $FIZZLE_SCREENSHOT_DIR when set (to look at), else to a
// temporary folder. Destroy it before the engine; it takes the scene's objects with it.
class HeadlessScreen {
public:
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };

    explicit HeadlessScreen(Engine& engine, Color background = {0.55f, 0.78f, 0.91f, 1.0f});
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // False when no headless renderer could be made (tests skip then).
    bool ready() const { return renderer_ != nullptr; }
    Renderer2D& renderer() const { return *renderer_; }

    // A pixel of the last frame: from the picture's top-left, or at a logical screen point
    // (origin lower-left, y up).
    Rgb pixel(int x, int yFromTop) const;
    Rgb pixelAt(Vec2 screen) const;
    // Writes the last frame as PNG; the path written, or empty when it failed.
    std::filesystem::path save(const char* name);

private:
    Engine& engine_;
    std::unique_ptr<HeadlessWindow> window_;
    std::unique_ptr<Renderer2D> renderer_;
    TempDir temp_;
};

}  // namespace fz::test
