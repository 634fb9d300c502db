/*
 * Opens an SDL window and runs a frame through it. bindTarget makes an offscreen texture current,
 * the frame is drawn into it, and present copies it to the window between black bars; captures
 * read the texture, so they have no bars and do not depend on the window's shape. pollEvents
 * translates SDL events into pointer, axis and back-key input in logical screen coordinates, and
 * into the paused and quit flags. Drawing, captures and pointer mapping all rest on Screen's
 * reference size, with Letterbox fitting it to the window.
 */
#include "engine/platform/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/input/InputSystem.h"
#include "engine/platform/window/Letterbox.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/Screenshot.h"

namespace fz {

namespace {

// Caps the target at 2160x3840 pixels, however large the window gets.
constexpr int kMaxTargetScale = 3;
constexpr float kDisplayShare = 0.85f;

// The "Horizontal" axis from the keys held now: -1 left, 1 right, 0 for both or neither.
float horizontalKeys() {
    // Reads the held state instead of following single events, so letting go of A while D is still
    // down gives 1, not 0.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    bool left = keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A];
    bool right = keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D];
    return static_cast<float>(right) - static_cast<float>(left);
}

Vec2 referenceSize() {
    return {Screen::kReferenceWidth, Screen::kReferenceHeight};
}

// A 9:16 window that takes most of the display's height (or width, if that is narrower).
void defaultWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        usable = {0, 0, 1280, 800};
    }
    // With the 1280x800 fallback, h is 680 and w is 382.5, giving a 382x680 window. On a usable
    // area of 400x1000 the height would ask for a width of 478, over the 340 allowed, so the width
    // decides and the window is 340x604.
    float h = usable.h * kDisplayShare;
    float w = h * Screen::kReferenceWidth / Screen::kReferenceHeight;
    if (w > usable.w * kDisplayShare) {
        w = usable.w * kDisplayShare;
        h = w * Screen::kReferenceHeight / Screen::kReferenceWidth;
    }
    width = std::max(90, static_cast<int>(w));
    height = std::max(160, static_cast<int>(h));
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options) {
    // Pointers are ours to merge: no mouse events made up from touches or the other way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's back button arrive as the SDLK_AC_BACK key, which handle() passes on as a
    // back key.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The constructor is private, so make_unique cannot reach it. From here each early return
    // destroys this object, and the destructor releases whatever had been made by then.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("window: no video: {}", SDL_GetError());
        return nullptr;
    }
    // Set only once the subsystem has started, so that the destructor's SDL_QuitSubSystem matches
    // a successful start.
    window->videoStarted_ = true;
    int width = options.width, height = options.height;
    // One missing dimension replaces both, so a width given alone is not used.
    if (width <= 0 || height <= 0) defaultWindowSize(width, height);
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) {
        logError("window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_, 90, 160);
    // The renderer comes before the target: the target's scale is taken from the renderer's output
    // size, and the texture is created by that renderer.
    if (!window->makeRenderer(options.softwareRenderer)) return nullptr;
    if (!window->makeTarget(window->wantedTargetScale())) return nullptr;
    // Game code gets the reference size once; later resizes change only the target's scale and the
    // letterbox.
    Screen::setSize(referenceSize());
    return window;
}

SdlWindow::~SdlWindow() {
    // Released in reverse order of creation, since the texture belongs to the renderer and the
    // renderer draws to the window.
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::makeRenderer(bool softwareOnly) {
    if (!softwareOnly) {
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_)
            logInfo("window: no accelerated renderer ({}), drawing in software", SDL_GetError());
    }
    if (!renderer_) {
        // Present the software frame as it is, not through a GL texture (which would load the
        // GL driver the accelerated renderer just failed or was told not to use).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        logError("window: no renderer: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    // Takes the flags the renderer really has, as vsync may be asked for and not granted. If the
    // query fails, both stay false.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

int SdlWindow::wantedTargetScale() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 1;
    float scale =
        Letterbox::fit({static_cast<float>(w), static_cast<float>(h)}, referenceSize()).scale;
    // A slightly smaller window shows a downscaled 1x frame; a much larger one gets more pixels.
    return std::clamp(static_cast<int>(std::ceil(scale - 0.1f)), 1, kMaxTargetScale);
}

bool SdlWindow::makeTarget(int scale) {
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          Screen::kReferenceWidth * scale, Screen::kReferenceHeight * scale);
    // The old texture goes only after the new one exists, so a failure leaves the previous target
    // and its scale in use.
    if (!made) {
        logError("window: no frame target: {}", SDL_GetError());
        return false;
    }
    // Smooths the copy to the window, whose size is rarely a whole multiple of the target's.
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    if (target_) SDL_DestroyTexture(target_);
    target_ = made;
    targetScale_ = scale;
    return true;
}

void SdlWindow::bindTarget() {
    // Resizes take effect here rather than at present, so the last frame stays capturable.
    int wanted = wantedTargetScale();
    // A failure here is not fatal: drawing goes on in the old target, and as targetScale_ is
    // unchanged the next call tries again.
    if (wanted != targetScale_) makeTarget(wanted);
    SDL_SetRenderTarget(renderer_, target_);
}

void SdlWindow::present() {
    // A null target means the window itself. It stays current after this, so bindTarget has to run
    // before the next frame is drawn.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Fitted to the output size in pixels, which on a high-DPI display can be larger than the
    // window size that pointer positions use.
    Letterbox box = Letterbox::fit({static_cast<float>(w), static_cast<float>(h)}, referenceSize());
    SDL_FRect picture{box.x, box.y, box.width, box.height};
    SDL_RenderCopyF(renderer_, target_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::saveScreenshot(const std::filesystem::path& file) {
    // Remembered and put back, so a capture can be taken in the middle of drawing as well as after
    // present.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    bool ok = writeTargetPng(renderer_, Screen::kReferenceWidth * targetScale_,
                             Screen::kReferenceHeight * targetScale_, file);
    SDL_SetRenderTarget(renderer_, previous);
    return ok;
}

bool SdlWindow::saveThumbnail(const std::filesystem::path& file, int width, int height,
                              std::optional<ScreenRect> area) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    SDL_Surface* frame = readTarget(renderer_, Screen::kReferenceWidth * targetScale_,
                                    Screen::kReferenceHeight * targetScale_);
    SDL_SetRenderTarget(renderer_, previous);
    // The area is given in logical pixels but the frame has targetScale_ times as many, so it is
    // converted before the crop.
    bool ok = frame && writeScaledPng(frame, width, height, file,
                                      area ? surfaceArea(*area, targetScale_) : std::nullopt);
    SDL_FreeSurface(frame);
    return ok;
}

Vec2 SdlWindow::windowToScreen(Vec2 windowPoint) const {
    int w = 0, h = 0;
    // The window size, not the output size: SDL reports the mouse in window units, and mixing the
    // two would shift every pointer on a high-DPI display.
    SDL_GetWindowSize(window_, &w, &h);
    Letterbox box = Letterbox::fit({static_cast<float>(w), static_cast<float>(h)}, referenceSize());
    return box.windowToScreen(windowPoint, referenceSize());
}

void SdlWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void SdlWindow::handle(const SDL_Event& event) {
    // May be null; window state is still updated then, and input is dropped.
    InputSystem* input = Input::system();
    auto mouseAt = [this](int x, int y) {
        return windowToScreen({static_cast<float>(x), static_cast<float>(y)});
    };
    auto fingerAt = [this](float nx, float ny) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // SDL gives finger positions as fractions of the window, so 0.5 on a 400 wide window is
        // 200.
        return windowToScreen({nx * w, ny * h});
    };
    auto fingerId = [](const SDL_TouchFingerEvent& f) {
        // Mixes the touch device into the higher bits, so equal finger ids from two devices
        // normally stay apart.
        return static_cast<long long>(f.fingerId) ^ (static_cast<long long>(f.touchId) << 20);
    };
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            paused_ = true;
            // A pointer held down now may never send its release, so it is cancelled instead of
            // staying pressed.
            if (input) input->cancelAll();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            paused_ = false;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped so that holding the key counts as one press of back.
            if (!event.key.repeat && input &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                input->pushBackKey();
            }
            if (input) input->setAxis("Horizontal", horizontalKeys());
            break;
        case SDL_KEYUP:
            if (input) input->setAxis("Horizontal", horizontalKeys());
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Drops mouse events that SDL made from touches, which would otherwise count one tap
            // twice.
            if (!input || event.button.which == SDL_TOUCH_MOUSEID ||
                event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            input->push(
                {PointerSource::Mouse, 0,
                 event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                 mouseAt(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (!input || event.motion.which == SDL_TOUCH_MOUSEID) break;
            // A drag with the left button held continues the press; any other motion only hovers.
            if (event.motion.state & SDL_BUTTON_LMASK) {
                input->push({PointerSource::Mouse, 0, PointerAction::Move,
                             mouseAt(event.motion.x, event.motion.y)});
            } else {
                input->hover(mouseAt(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!input) break;
            PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Press
                                   : event.type == SDL_FINGERUP ? PointerAction::Release
                                                                : PointerAction::Move;
            input->push({PointerSource::Finger, fingerId(event.tfinger), action,
                         fingerAt(event.tfinger.x, event.tfinger.y)});
            break;
        }
        default:
            break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_Event& event) {
    InputSystem* input = Input::system();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            paused_ = true;
            if (input) input->cancelAll();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            paused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Cancels held pointers but does not pause: a window without focus may still be in
            // view.
            if (input) input->cancelAll();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested_ = true;
            break;
        default:
            break;
    }
}

}  // namespace fz
