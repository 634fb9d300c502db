#include "tests/app/GameRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace fizzle::app::test {

namespace {

std::string lower(std::string text) {
    // tolower() is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const std::string* findButton(const std::map<std::string, std::string>& buttons,
                              const std::string& name) {
    for (const auto& [path, point] : buttons) {
        // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole path is
        // compared. If two paths end in the same name, the first in map order wins.
        if (lower(path.substr(path.rfind('/') + 1)) == lower(name)) return &point;
    }
    return nullptr;
}

}  // namespace

std::string GameRun::button(const std::string& name) const {
    if (const std::string* point = findButton(buttons, name)) return *point;
    std::string all;
    for (const auto& entry : buttons) all += "\n  " + entry.first;
    ADD_FAILURE() << "no button " << name << " in " << scene() << ":" << all;
    return "0,0";
}

bool GameRun::has(const std::string& name) const {
    return findButton(buttons, name) != nullptr;
}

double GameRun::sceneStart(const std::string& name) const {
    auto it = sceneStarts.find(name);
    if (it != sceneStarts.end()) return it->second;
    ADD_FAILURE() << "the run never entered " << name << "\n" << err;
    return 0.0;
}

GameRun play(const std::filesystem::path& data, const std::vector<std::string>& args,
             const std::vector<std::string>& launcher) {
    std::vector<std::string> argv = launcher;
    argv.insert(argv.end(), {FIZZLE_BINARY, "--headless", "--data-dir", data.string(), "--report",
                             "--print-buttons"});
    argv.insert(argv.end(), args.begin(), args.end());
    auto process = fz::test::runProcess(argv);
    GameRun run;
    run.out = process.out;
    run.err = process.err;
    EXPECT_EQ(process.exitCode, 0) << process.err;
    std::istringstream lines(process.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("button ", 0) == 0) {
            size_t space = line.rfind(' ');
            run.buttons[line.substr(7, space - 7)] = line.substr(space + 1);
        } else if (!line.empty() && line[0] == '{') {
            run.report = nlohmann::json::parse(line);
        }
    }
    std::istringstream errors(process.err);
    while (std::getline(errors, line)) {
        size_t found = line.find("scene ");
        char scene[128] = {};
        double start = 0.0;
        if (found != std::string::npos &&
            std::sscanf(line.c_str() + found, "scene %127s at run time %lf s", scene, &start) ==
                2) {
            run.sceneStarts[scene] = start;
        }
    }
    return run;
}

std::string at(const std::string& point, double seconds) {
    // to_string() writes six decimals, so 1.5 becomes "@1.500000".
    return point + "@" + std::to_string(seconds);
}

std::vector<std::pair<std::string, double>> hintTaps(const std::string& scene) {
    fz::test::TempDir data;
    auto process = fz::test::runProcess({FIZZLE_BINARY, "--headless", "--scene", scene,
                                         "--autoplay-hint", "--data-dir", data.path().string()});
    EXPECT_EQ(process.exitCode, 0) << process.err;
    std::vector<std::pair<std::string, double>> taps;
    std::set<int> steps;
    std::istringstream lines(process.err);
    std::string line;
    while (std::getline(lines, line)) {
        size_t found = line.find("autoplay: step ");
        int step = 0;
        double x = 0, y = 0, seconds = 0;
        // The step number is stored only after all four values were read, so lines about drags do
        // not use it up. A step logged again is skipped and its first tap kept.
        if (found == std::string::npos ||
            std::sscanf(line.c_str() + found, "autoplay: step %d taps (%lf, %lf) at %lf s", &step,
                        &x, &y, &seconds) != 4 ||
            !steps.insert(step).second) {
            continue;
        }
        std::ostringstream point;
        // Nine significant digits are enough to carry a float unchanged; the default of six could
        // shift the tap.
        point.precision(9);
        point << x << "," << y;
        taps.emplace_back(point.str(), seconds);
    }
    return taps;
}

}  // namespace fizzle::app::test
