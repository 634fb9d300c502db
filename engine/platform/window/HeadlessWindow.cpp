/*
 * Draws frames with SDL's software renderer into a surface in memory and saves pictures from that
 * surface. create makes the surface, then the renderer on top of it, and only then sets the screen
 * size and the quit signals. SDL may batch drawing commands, so the methods that finish a frame or
 * read its pixels flush first.
 */
#include "engine/platform/window/HeadlessWindow.h"

#include <SDL.h>

#include "engine/io/Log.h"
#include "engine/platform/window/Os.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/Screenshot.h"

namespace fz {

std::unique_ptr<HeadlessWindow> HeadlessWindow::create() {
    // The constructor is private, which rules out make_unique. The window owns both handles from
    // here on, so the early return below frees whatever was made.
    std::unique_ptr<HeadlessWindow> window(new HeadlessWindow());
    window->surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, Screen::kReferenceWidth, Screen::kReferenceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (window->surface_) window->renderer_ = SDL_CreateSoftwareRenderer(window->surface_);
    // renderer_ stays null when either step failed, so one test covers both.
    if (!window->renderer_) {
        logError("headless window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(window->renderer_, SDL_BLENDMODE_BLEND);
    Screen::setSize({Screen::kReferenceWidth, Screen::kReferenceHeight});
    Os::catchQuitSignals();
    return window;
}

void HeadlessWindow::pollEvents() {
    if (Os::quitSignalled()) requestQuit();
}

HeadlessWindow::~HeadlessWindow() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessWindow::bindTarget() {
    // A null target selects the renderer's default, which is surface_ here.
    SDL_SetRenderTarget(renderer_, nullptr);
}

void HeadlessWindow::present() {
    SDL_RenderFlush(renderer_);
}

bool HeadlessWindow::saveScreenshot(const std::filesystem::path& file) {
    SDL_RenderFlush(renderer_);
    return writePng(surface_, file);
}

bool HeadlessWindow::saveThumbnail(const std::filesystem::path& file, int width, int height,
                                   std::optional<ScreenRect> area) {
    SDL_RenderFlush(renderer_);
    return writeScaledPng(surface_, width, height, file,
                          area ? surfaceArea(*area, 1.0f) : std::nullopt);
}

}  // namespace fz
