#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace fizzle::app::test {

// One headless run of the game binary, as a script of clicks and taps sees it: its report, the
// buttons it printed at exit and the run time at which each scene started.
struct GameRun {
    nlohmann::json report;
    std::map<std::string, std::string> buttons;  // object path -> "X,Y"
    std::map<std::string, double> sceneStarts;   // scene -> run time its clock read 0
    std::string out;
    std::string err;

    std::string scene() const { return report.value("scene", ""); }
    double runTime() const { return report.value("runTime", 0.0); }
    // The button whose object name (last path part) is `name`, any case; a test failure when
    // there is none.
    std::string button(const std::string& name) const;
    bool has(const std::string& name) const;
    double sceneStart(const std::string& name) const;
};

// Runs the game headless on `data` with --report, --print-buttons and these arguments; through
// `launcher` when one is given (a program and its arguments, the game's command line after).
GameRun play(const std::filesystem::path& data, const std::vector<std::string>& args,
             const std::vector<std::string>& launcher = {});

// A --click or --tap argument: the point at a run time.
std::string at(const std::string& point, double seconds);

// The taps of a level's hint, as its replay makes them: "x,y" and seconds of level time.
std::vector<std::pair<std::string, double>> hintTaps(const std::string& scene);

}  // namespace fizzle::app::test
