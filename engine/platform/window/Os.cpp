#include "engine/platform/window/Os.h"

#include <SDL.h>

#include <csignal>

namespace fz {

namespace {
volatile std::sig_atomic_t quitSignal = 0;
extern "C" void onQuitSignal(int) {
    // Only sets a sig_atomic_t, as little else is allowed inside a signal handler.
    quitSignal = 1;
}
}  // namespace

double Os::seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void Os::sleep(double seconds) {
    // SDL_Delay takes whole milliseconds, so 0.0167 s waits 16 ms.
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

void Os::catchQuitSignals() {
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
}

bool Os::quitSignalled() {
    return quitSignal != 0;
}

void Os::alert(const char* title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text.c_str(), nullptr);
}

void Os::useHeadlessDrivers() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}  // namespace fz
