#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "engine/core/Engine.h"

namespace fz {
class Display;
}

namespace fizzle::app {

// One run of the game: services set up from the options, the first scene, the frame
// loop until the window closes or the asked-for frames or seconds have passed.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    int run();

    // What run() does before the first scene: services, engine, display. For tools that drive
    // the engine themselves (benchmarks); run() must not be called after it.
    bool start();
    fz::Engine& engine() { return *engine_; }
    fz::Display& display() { return *display_; }

    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
    static constexpr const char* kFirstScene = "PrivacyPolicy";
    // The exit status of a run that did not start: another copy plays on its data folder.
    static constexpr int kAnotherCopyExit = 3;
    // Real seconds a headless run waits, at most, after the attempt has ended for the result
    // dialog to show all it reveals (an interstitial comes first after a fail).
    static constexpr double kSettleCapSeconds = 20.0;
    // A headless run given neither frames nor seconds plays until its attempt has settled, but
    // no longer than this (a scene without a level never settles).
    static constexpr int kHeadlessFrameCap = 60 * 180;

private:
    // False when another copy of the game plays on the same data folder (said to the player).
    bool setUpServices();
    // Resources (and recorded hints) looked up in --overlay-assets first.
    void useOverlay();
    void applyPreferenceOptions();
    bool claimDataDir(const std::filesystem::path& dataDir);
    static void pointLevelManagerAt(const std::string& scene);
    bool openDisplay();
    bool drawsOnlyKeptFrames() const;
    bool solving() const { return !options_.solve.empty(); }
    int solve();
    void runFrames();
    void injectDueInputs();
    // Moves the drag in progress on, and lets it go at its end. True while one is in progress.
    bool continueDrag();
    static fz::Vec2 referenceToScreen(fz::Vec2 reference);
    void advanceRunClock(double gameTimeBefore);
    void logSceneChange();
    static bool resultDialogSettled();
    bool finished();
    // Notes why the run ends when `ends` holds.
    bool endsBy(bool ends, const char* reason);
    bool attemptSettled();
    void saveScreenshot() const;
    bool saveLevelPicture() const;
    static void printLevels();
    void printReport() const;
    void printButtons() const;

    Options options_;
    bool anotherCopy_ = false;
    std::unique_ptr<fz::Engine> engine_;
    std::unique_ptr<fz::Display> display_;  // goes before the engine
    size_t nextInput_ = 0;
    // The scripted drag in progress: the pointer is held down until its end is let go.
    std::optional<ScriptedInput> drag_;
    bool dragAtEnd_ = false;
    // Seconds of the run: game time, and real time while the game stands still.
    double runClock_ = 0.0;
    std::optional<double> attemptEndedAt_;  // unscaled time
    std::optional<double> lastInputAt_;     // unscaled time of the last scripted input
    std::optional<long> attemptEndFrame_;   // the frame in which the attempt was seen ended
    std::string loggedScene_;  // the scene named by the last "scene ... at run time" line
    // How the run ended: "frames", "seconds", "settled" (the attempt's result has shown),
    // "frame cap", "signal" (SIGTERM or SIGINT, headless) or "window closed".
    std::string endedBy_;
};

}  // namespace fizzle::app
