/*
 * Gives render tests an engine that draws into a headless window, and lets them read the pixels
 * back. The constructor plugs a renderer into the render queue, capture turns the window's picture
 * into a 32-bit surface, and pixelAt looks up colours in that surface by screen point. A captured
 * surface lasts until the next capture or the end of the fixture.
 */
#include "tests/engine/render/RenderFixture.h"

#include <SDL_image.h>

#include <ostream>

#include "engine/platform/window/Screen.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Sprite.h"

namespace fz::test {

RenderTest::RenderTest() {
    Sprite::clearCache();
    window_ = HeadlessWindow::create();
    if (!window_) throw std::runtime_error("no headless window");
    renderer_ = std::make_unique<Renderer2D>(*window_);
    engine().system<RenderQueue>().setRenderer(renderer_.get());
}

RenderTest::~RenderTest() {
    if (captured_) SDL_FreeSurface(captured_);
    // The queue was given a raw pointer, so it is cleared before the renderer dies. The renderer
    // in turn goes before the window it was built on.
    if (auto* queue = engine().findSystem<RenderQueue>()) queue->setRenderer(nullptr);
    renderer_.reset();
    window_.reset();
    Sprite::clearCache();
}

SDL_Surface* RenderTest::capture(const std::filesystem::path& file) {
    if (captured_) SDL_FreeSurface(captured_);
    captured_ = nullptr;
    if (!window_->saveScreenshot(file)) return nullptr;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    // On little-endian machines this format stores the bytes as R, G, B, A, the order in which
    // pixelAt reads them.
    captured_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return captured_;
}

Rgba RenderTest::pixelAt(SDL_Surface* surface, Vec2 screen) {
    int x = static_cast<int>(screen.x);
    // Flips y, as surface rows run downwards. The bottom edge, y = 0, gives row 1280 on a
    // 1280-pixel screen, which the clamp brings back to 1279.
    int y = static_cast<int>(Screen::height() - screen.y);
    x = std::clamp(x, 0, surface->w - 1);
    y = std::clamp(y, 0, surface->h - 1);
    auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace fz::test
