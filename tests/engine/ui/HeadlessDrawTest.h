/*
 * Draws engine frames into an offscreen window and hands the pixels back to the test. The
 * constructor builds the window, then the renderer on it, then gives the engine's RenderQueue a
 * raw pointer to that renderer. When no window can be created both pointers stay null, so a test
 * checks ready() before using the accessors or reading a frame.
 */
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/window/HeadlessWindow.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace fz::test {

// Frames drawn into a headless 720x1280 window whose pixels the test reads back.
class HeadlessDrawTest : public EngineTest {
protected:
    HeadlessDrawTest() {
        window_ = HeadlessWindow::create();
        if (!window_) return;
        renderer_ = std::make_unique<Renderer2D>(*window_);
        engine().system<RenderQueue>().setRenderer(renderer_.get());
    }
    // The queue drops its raw pointer before the renderer is freed, and the renderer goes before
    // the window it was built on.
    ~HeadlessDrawTest() override {
        if (auto* queue = engine().findSystem<RenderQueue>()) queue->setRenderer(nullptr);
        scene().destroyAll();
        renderer_.reset();
        window_.reset();
        Sprite::clearCache();
        Screen::reset();
    }

    bool ready() const { return renderer_ != nullptr; }
    Renderer2D& renderer() { return *renderer_; }
    HeadlessWindow& window() { return *window_; }
    // The last frame as ARGB, the top row first.
    std::vector<std::uint32_t> readFrame() const {
        std::vector<std::uint32_t> pixels(720 * 1280);
        // The pitch is in bytes: 720 pixels of 4 bytes each.
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             720 * 4);
        return pixels;
    }

private:
    std::unique_ptr<HeadlessWindow> window_;
    std::unique_ptr<Renderer2D> renderer_;
};

}  // namespace fz::test
