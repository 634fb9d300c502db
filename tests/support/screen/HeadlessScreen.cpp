/*
 * Draws the engine's frames into a headless window and reads them back as pixels or a picture
 * file. The constructor builds window, renderer and main camera in that order and hands the render
 * queue a plain pointer to the renderer, which this object goes on owning. The destructor
 * therefore detaches the queue before anything is freed.
 */
#include "tests/support/screen/HeadlessScreen.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/platform/window/HeadlessWindow.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace fz::test {

HeadlessScreen::HeadlessScreen(Engine& engine, Color background) : engine_(engine) {
    window_ = HeadlessWindow::create();
    // Leaves renderer_ null, which is what ready() reports; the queue and the scene are untouched
    // then.
    if (!window_) return;
    renderer_ = std::make_unique<Renderer2D>(*window_);
    engine.system<RenderQueue>().setRenderer(renderer_.get());
    GameObject* cameraObject = engine.scene().createObject("Main Camera");
    cameraObject->setTag(Camera::kMainCameraTag);
    auto* camera = cameraObject->addComponent<Camera>();
    camera->setOrthographicSize(8.0f);
    camera->setBackgroundColor(background);
}

HeadlessScreen::~HeadlessScreen() {
    if (auto* queue = engine_.findSystem<RenderQueue>()) queue->setRenderer(nullptr);
    // Whatever draws goes before the textures it drew with.
    engine_.scene().destroyAll();
    // The renderer was built on *window_, so it has to go first.
    renderer_.reset();
    window_.reset();
    Sprite::clearCache();
    Screen::reset();
}

HeadlessScreen::Rgb HeadlessScreen::pixel(int x, int yFromTop) const {
    std::uint32_t p = 0;
    SDL_Rect one{x, yFromTop, 1, 1};
    SDL_RenderReadPixels(renderer_->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
}

HeadlessScreen::Rgb HeadlessScreen::pixelAt(Vec2 screen) const {
    // Flips y: in a picture 1280 high, y = 0 is row 1279 and y = 1279 is row 0.
    return pixel(static_cast<int>(screen.x),
                 Screen::kReferenceHeight - 1 - static_cast<int>(screen.y));
}

std::filesystem::path HeadlessScreen::save(const char* name) {
    std::filesystem::path dir = temp_.path();
    if (const char* wanted = std::getenv("FIZZLE_SCREENSHOT_DIR")) dir = wanted;
    std::filesystem::path path = dir / name;
    return window_->saveScreenshot(path) ? path : std::filesystem::path{};
}

}  // namespace fz::test
