#pragma once

#include <string>

namespace fz {

// The few OS services the frame loop needs besides the window.
class Os {
public:
    // A monotonic clock for frame times, in seconds.
    static double seconds();
    static void sleep(double seconds);
    // Picks the offscreen video and dummy audio drivers for a run without a display; call
    // before any SDL subsystem starts.
    static void useHeadlessDrivers();
    // SIGTERM and SIGINT ask the run to end instead of killing it, so it can finish cleanly
    // (a window gets them from SDL as a quit).
    static void catchQuitSignals();
    static bool quitSignalled();
    // A message for the player in a small window of the system's own, for when the game cannot
    // start; it returns when the player has closed it.
    static void alert(const char* title, const std::string& text);
};

}  // namespace fz
