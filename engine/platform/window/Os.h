#pragma once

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
};

}  // namespace fz
