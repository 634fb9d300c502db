#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace fizzle::app {
namespace {

using fz::test::runProcess;

std::string lastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last;
}

TEST(CommandLine, ParsesTapsAndRejectsMalformedOnes) {
    struct Case {
        const char* text;
        bool ok;
        float x, y;
        double t;
    };
    const Case cases[] = {
        {"1.5,-2@0.75", true, 1.5f, -2.0f, 0.75},
        {"0,0@0", true, 0, 0, 0},
        {"1,2", false, 0, 0, 0},
        {"1@2,3", false, 0, 0, 0},
        {"a,b@c", false, 0, 0, 0},
        {"1,2@-1", false, 0, 0, 0},
        {"1,2@3x", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto tap = parseTap(c.text);
        ASSERT_EQ(tap.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_FLOAT_EQ(tap->world.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(tap->world.y, c.y) << c.text;
        EXPECT_DOUBLE_EQ(tap->atSeconds, c.t) << c.text;
    }
}

TEST(CommandLine, HeadlessRunReportsOneJsonLineAndCreatesThePreferences) {
    fz::test::TempDir dir;
    auto run = runProcess({FIZZLE_BINARY, "--headless", "--frames", "10", "--report", "--data-dir",
                           dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = nlohmann::json::parse(lastLine(run.out));
    EXPECT_EQ(report["frames"], 10);
    EXPECT_EQ(report["result"], "none");
    EXPECT_TRUE(report.contains("scene"));
    EXPECT_TRUE(report.contains("stars"));
    EXPECT_TRUE(report.contains("timeUsed"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.db"));
}

TEST(CommandLine, PreferencesSetInOneRunAreReadByTheNext) {
    fz::test::TempDir dir;
    auto first =
        runProcess({FIZZLE_BINARY, "--headless", "--frames", "1", "--data-dir", dir.path().string(),
                    "--set-pref", "coin=120", "--set-pref", "manStyle=red hero"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto second = runProcess({FIZZLE_BINARY, "--headless", "--frames", "1", "--data-dir",
                              dir.path().string(), "--print-pref", "coin", "--print-pref",
                              "manStyle", "--print-pref", "neverSet"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.out.find("coin=120\n"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("manStyle=red hero\n"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("neverSet=\n"), std::string::npos) << second.out;
}

bool isPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    return in && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(CommandLine, WritesTheLastFrameAsPngHeadlessAndInAWindow) {
    fz::test::TempDir dir;
    // The window run uses the offscreen video driver the test programs choose, and the
    // software renderer: the GL one would load system drivers that LeakSanitizer flags.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    for (bool headless : {true, false}) {
        auto shot = dir.path() / (headless ? "headless.png" : "window.png");
        std::vector<std::string> argv = {FIZZLE_BINARY, "--frames",          "3",
                                         "--data-dir",  dir.path().string(), "--screenshot",
                                         shot.string()};
        if (headless) argv.insert(argv.begin() + 1, "--headless");
        auto run = runProcess(argv);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(isPng(shot)) << shot;
    }
}

TEST(CommandLine, BadValuesAreRefusedWithAMessage) {
    for (auto bad :
         {std::vector<std::string>{"--tap", "nowhere"}, std::vector<std::string>{"--frames", "-3"},
          std::vector<std::string>{"--frames", "2", "--seconds", "1"},
          std::vector<std::string>{"--ad-fill", "1.5"},
          std::vector<std::string>{"--ad-completion", "sometimes"},
          std::vector<std::string>{"--no-such-flag"}}) {
        std::vector<std::string> argv = {FIZZLE_BINARY, "--headless"};
        argv.insert(argv.end(), bad.begin(), bad.end());
        auto run = runProcess(argv);
        EXPECT_NE(run.exitCode, 0) << bad[0];
        EXPECT_FALSE(run.err.empty()) << bad[0];
    }
}

}  // namespace
}  // namespace fizzle::app
