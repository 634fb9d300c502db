#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/ads/AdNetworkSettings.h"

namespace fizzle::app {

struct ScriptedTap {
    fz::Vec2 world;
    double atSeconds = 0.0;
};

struct PrefAssignment {
    std::string key;
    std::string value;
};

// Everything the command line can ask of one run.
struct Options {
    bool headless = false;
    std::string scene;
    std::optional<int> frames;
    std::optional<double> seconds;
    bool autoplayHint = false;
    bool recordHint = false;
    std::vector<ScriptedTap> taps;
    std::string screenshot;
    std::string dataDir;
    std::string language;
    bool offline = false;
    bool report = false;
    std::vector<PrefAssignment> setPrefs;
    std::vector<std::string> printPrefs;
    // How the stand-in ad network behaves (fill rate, delays, how videos end).
    fz::AdNetworkSettings ads;
};

// Parses argv; on --help or a bad value prints the message and gives the exit code.
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
};
ParseResult parseOptions(int argc, char** argv);

// "X,Y@T" -> a tap; nullopt when malformed.
std::optional<ScriptedTap> parseTap(const std::string& text);

}  // namespace fizzle::app
