#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fz {

// How the simulated viewer treats a full-screen ad.
enum class AdCompletion {
    WatchToEnd,  // watches it to its end, then closes it: a video earns its reward
    CloseEarly,  // closes it halfway: a video earns nothing
    FailToShow,  // the network fails to show it at all
};

// "watch", "close-early", "fail-to-show".
std::string_view adCompletionName(AdCompletion completion);
std::optional<AdCompletion> parseAdCompletion(std::string_view name);

// Frames a "slow" network holds each report back.
constexpr int kSlowReportFrames = 30;

// The stand-in network's behaviour.
struct AdNetworkSettings {
    float fillRate = 1.0f;          // 0..1: the share of loads that fill
    float loadDelaySeconds = 1.0f;  // real time from a load to its result
    float videoSeconds = 5.0f;      // length of a rewarded video
    float interstitialSeconds = 3.0f;
    AdCompletion completion = AdCompletion::WatchToEnd;
    std::uint32_t seed = 1;  // the same seed fills the same loads
    // For headless runs: the load delay counts in the game's unscaled time, and every report
    // reaches the game at the start of the frame after it was made, so a run repeats itself to
    // the frame. Otherwise the delay is real time and reports come when the thread gets there.
    bool lockstep = false;

    // Faults of a misbehaving network (reliability trials).
    int reportDelayFrames = 0;      // every report reaches the game this many frames late
    bool duplicateReports = false;  // every report is made twice
    // Asking for an interstitial makes the one it replaces report, late, that it failed to load.
    bool lateLoadFailure = false;

    // The settings the game's network is made with; the command line writes them before the
    // first scene starts.
    static AdNetworkSettings& current();
};

// Applies the comma-separated fault modes "never-loads", "fail-on-show", "no-reward", "slow",
// "duplicate", "late-load-failure" (and "none"). Returns why a list is refused; empty if fine.
std::string applyAdFaults(AdNetworkSettings& settings, std::string_view modes);

}  // namespace fz
