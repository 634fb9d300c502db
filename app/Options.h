#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Solver.h"
#include "engine/core/Math.h"
#include "engine/platform/ads/AdNetworkSettings.h"

namespace fizzle::app {

// A player action given on the command line: a tap on a world point (--tap) or a click on a
// screen point in reference pixels, origin top left (--click), at a time of the run's clock.
struct ScriptedInput {
    enum class Kind { tap, click, drag };
    Kind kind = Kind::tap;
    fz::Vec2 point;  // a drag's start
    double atSeconds = 0.0;
    fz::Vec2 to;                 // a drag's end, world units
    double durationSeconds = 0;  // how long a drag takes, seconds of the run

    static constexpr double kDefaultDragSeconds = 0.5;
};

struct PrefAssignment {
    std::string key;
    std::string value;
};

// A level's picture: its thumbnail keeps the portrait reference aspect, 9:16. A section's
// picture is a square of one of its levels: the screen's full width, centred a little above
// the middle, where a level's action is.
struct LevelPicture {
    static constexpr int kDefaultWidth = 270;
    static constexpr int kSectionDefaultWidth = 220;
    static constexpr int kMaxWidth = 720;  // the reference screen: pictures only shrink
    // Screen pixels from the top to the section square's centre.
    static constexpr float kSectionCentreFromTop = 576.0f;
    // What the player first sees: the first frame starts every behaviour, the second shows
    // the bodies where the first physics step put them.
    static constexpr int kFrames = 2;
    static int heightFor(int width) { return (width * 16 + 4) / 9; }
};

// Everything the command line can ask of one run.
struct Options {
    bool headless = false;
    bool drawEveryFrame = false;  // headless: draw every frame, not only the kept ones
    std::string scene;
    std::optional<int> frames;
    std::optional<double> seconds;
    bool autoplayHint = false;
    bool recordHint = false;
    // In the order given; a run plays them by their times.
    std::vector<ScriptedInput> inputs;
    std::string screenshot;
    // The level alone (no HUD, dialogs or ads) as a PNG thumbnail of this width.
    std::string levelPicture;
    // The same level as a section's square picture.
    std::string sectionPicture;
    int pictureWidth = 0;  // 0: the picture's default width
    // Print the catalog's levels and stop.
    bool listLevels = false;
    std::string dataDir;
    std::string language;
    bool offline = false;
    bool report = false;
    bool printButtons = false;  // at exit, where every clickable button is
    std::vector<PrefAssignment> setPrefs;
    std::vector<std::string> printPrefs;
    // How the stand-in ad network behaves (fill rate, delays, how videos end).
    fz::AdNetworkSettings ads;
    // Search this level's tap sequences instead of playing (see Solver).
    std::string solve;
    SolveBounds solveBounds;
    // Resources are looked up here first (test levels).
    std::string overlayAssets;
    // The game's resources from this folder instead of the installed or source one.
    std::string assets;
    // Seed of the game's random draws (the lottery wheel); headless runs without one use
    // kHeadlessSeed, so they repeat exactly.
    std::optional<std::uint32_t> seed;
    static constexpr std::uint32_t kHeadlessSeed = 1;
    // Seconds the device clock is moved by for the run (promotion, daily reward, time gold).
    long long clockOffsetSeconds = 0;
};

// Parses argv; on --help or a bad value prints the message and gives the exit code.
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
};
ParseResult parseOptions(int argc, char** argv);

// "X,Y@T" -> an input of that kind; nullopt when malformed.
std::optional<ScriptedInput> parseInput(ScriptedInput::Kind kind, const std::string& text);
// "X1,Y1>X2,Y2@T" or "X1,Y1>X2,Y2@T+D": a drag between two world points.
std::optional<ScriptedInput> parseDrag(const std::string& text);

}  // namespace fizzle::app
