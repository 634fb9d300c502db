#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/io/InstanceLock.h"
#include "engine/io/Resources.h"
#include "game/levels/LevelManager.h"
#include "tests/app/Picture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace fizzle::app {
namespace {

using fizzle::app::test::Picture;
using fz::test::lastLine;
using fz::test::runProcess;

// A tap is written X,Y@SECONDS. The table holds the edges of that form: time 0 is accepted and -1
// refused, both coordinates and the time are required, and text left over after a number, as in
// "3x", spoils the whole value.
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
        auto tap = parseInput(ScriptedInput::Kind::click, c.text);
        // This has to stop the test on a mismatch, because the lines below read through the
        // optional. Rows expected to fail leave the loop right after it, so their zeros are never
        // compared.
        ASSERT_EQ(tap.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(tap->kind, ScriptedInput::Kind::click) << c.text;
        EXPECT_FLOAT_EQ(tap->point.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(tap->point.y, c.y) << c.text;
        EXPECT_DOUBLE_EQ(tap->atSeconds, c.t) << c.text;
    }
}

// A drag is written FROM>TO@START, with an optional +DURATION. "0,0>0,1@2+1.5" presses at 2 s and
// takes 1.5 s to reach 0,1; without the last part the duration is kDefaultDragSeconds. A start of
// 0 would be a valid time, but a duration of 0 is refused, and the time may not come before the
// target.
TEST(CommandLine, ParsesDragsAndRejectsMalformedOnes) {
    struct Case {
        const char* text;
        bool ok;
        fz::Vec2 from, to;
        double t, duration;
    };
    const Case cases[] = {
        {"1,-2>3.5,-2@0.75", true, {1, -2}, {3.5f, -2}, 0.75, ScriptedInput::kDefaultDragSeconds},
        {"0,0>0,1@2+1.5", true, {0, 0}, {0, 1}, 2, 1.5},
        {"0,0>0,1@2+0", false, {}, {}, 0, 0},
        {"0,0@1", false, {}, {}, 0, 0},
        {"0,0>0@1", false, {}, {}, 0, 0},
        {"0,0@1>2,2", false, {}, {}, 0, 0},
        {"0,0>1,1@-1", false, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        auto drag = parseDrag(c.text);
        ASSERT_EQ(drag.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(drag->kind, ScriptedInput::Kind::drag) << c.text;
        EXPECT_FLOAT_EQ(drag->point.x, c.from.x) << c.text;
        EXPECT_FLOAT_EQ(drag->point.y, c.from.y) << c.text;
        EXPECT_FLOAT_EQ(drag->to.x, c.to.x) << c.text;
        EXPECT_FLOAT_EQ(drag->to.y, c.to.y) << c.text;
        EXPECT_DOUBLE_EQ(drag->atSeconds, c.t) << c.text;
        EXPECT_DOUBLE_EQ(drag->durationSeconds, c.duration) << c.text;
    }
}

TEST(CommandLine, HeadlessRunReportsOneJsonLineAndCreatesThePreferences) {
    fz::test::TempDir dir;
    auto run = runProcess({FIZZLE_BINARY, "--headless", "--frames", "10", "--report", "--data-dir",
                           dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Only the last line is parsed, so other output may come before the report. Text that is not
    // JSON makes parse() throw, which also fails the test.
    auto report = nlohmann::json::parse(lastLine(run.out));
    EXPECT_EQ(report["frames"], 10);
    EXPECT_EQ(report["result"], "none");
    EXPECT_TRUE(report.contains("scene"));
    EXPECT_TRUE(report.contains("stars"));
    EXPECT_TRUE(report.contains("timeUsed"));
    // The run must name the frame limit as what ended it.
    EXPECT_EQ(report["ended"], "frames");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.db"));
    // A clean exit leaves the database as one self-contained file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.db-wal"));
    // SQLite removes both side files when the last connection closes cleanly, so either one left
    // behind would mean the database was still open at exit.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.db-shm"));
}

// While one copy of the game plays on a data folder, a second one on it says so and stops:
// two copies would overwrite each other's progress.
// A clock past 2038 no longer fits 32 bits: --set-pref stores it whole and --print-pref shows it.
TEST(CommandLine, SetPrefStoresAndPrintsA64BitValue) {
    fz::test::TempDir dir;
    auto run = runProcess({FIZZLE_BINARY, "--headless", "--frames", "2", "--data-dir",
                           dir.path().string(), "--set-pref", "ManPromoteBeginTime=2500000000",
                           "--print-pref", "ManPromoteBeginTime"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ManPromoteBeginTime=2500000000\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("ManPromoteBeginTime' is out of range"), std::string::npos) << run.err;
}

TEST(CommandLine, ASecondCopyOnTheSameDataFolderSaysSoAndStops) {
    fz::test::TempDir dir;
    ASSERT_EQ(fz::InstanceLock::acquire(dir.path()), fz::InstanceLock::Result::acquired)
        << "this test plays the first copy";
    auto second = runProcess({FIZZLE_BINARY, "--headless", "--frames", "10", "--report",
                              "--data-dir", dir.path().string(), "--set-pref", "coin=5"});
    EXPECT_EQ(second.exitCode, GameApp::kAnotherCopyExit) << second.err;
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.db")) << "nothing touched";

    fz::test::TempDir other;
    auto elsewhere = runProcess({FIZZLE_BINARY, "--headless", "--frames", "10", "--report",
                                 "--data-dir", other.path().string()});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
}

// The second process gets the same folder but no --set-pref, so whatever it prints must have been
// read back from disk.
TEST(CommandLine, PreferencesSetInOneRunAreReadByTheNext) {
    fz::test::TempDir dir;
    auto first = runProcess({FIZZLE_BINARY, "--headless", "--frames", "1", "--data-dir",
                             dir.path().string(), "--set-pref", "coin=120", "--set-pref",
                             "manStyle=\"red hero\"", "--set-pref", "Localization_lan=3"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto second =
        runProcess({FIZZLE_BINARY, "--headless", "--frames", "1", "--data-dir", dir.path().string(),
                    "--print-pref", "coin", "--print-pref", "manStyle", "--print-pref", "neverSet",
                    "--print-pref", "Localization_lan"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The newline in the searched text pins the end of the value: a stored 1200 would not match.
    EXPECT_NE(second.out.find("coin=120\n"), std::string::npos) << second.out;
    // Quotes mark text; they are not stored, whatever the key.
    EXPECT_NE(second.out.find("manStyle=red hero\n"), std::string::npos) << second.out;
    // Asking for a key that was never set is no error: the value prints as empty and the run still
    // exits with 0.
    EXPECT_NE(second.out.find("neverSet=\n"), std::string::npos) << second.out;
    // A number for a key the game keeps as text is stored as text, so the game reads it.
    EXPECT_NE(second.out.find("Localization_lan=3\n"), std::string::npos) << second.out;
}

// Looks at the first eight bytes only; the rest of the image is not decoded, so a true result says
// nothing about the picture itself.
bool isPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    // A read that gets fewer than eight bytes puts the stream in a failed state, so a missing,
    // empty or cut-off file gives false before the bytes are compared.
    return in && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(CommandLine, WritesTheLastFrameAsPngHeadlessAndInAWindow) {
    fz::test::TempDir dir;
    // The window run uses the offscreen video driver the test programs choose, and the
    // software renderer: the GL one would load system drivers that LeakSanitizer flags.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The last argument lets both settings replace values already in the environment. They stay in
    // force for the rest of this test process.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    for (bool headless : {true, false}) {
        auto shot = dir.path() / (headless ? "headless.png" : "window.png");
        std::vector<std::string> argv = {FIZZLE_BINARY, "--frames",          "3",
                                         "--data-dir",  dir.path().string(), "--screenshot",
                                         shot.string()};
        // The flag goes in after the first element, which must stay the path of the binary.
        if (headless) argv.insert(argv.begin() + 1, "--headless");
        auto run = runProcess(argv);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(isPng(shot)) << shot;
    }
}

TEST(CommandLine, LevelPictureIsTheFrameWithoutItsHud) {
    fz::test::TempDir dir;
    auto shot = dir.path() / "shot.png", picture = dir.path() / "picture.png";
    // Full size, so that the picture and the screenshot of the same moment compare pixel by
    // pixel; the picture run is headless without being told.
    auto run = runProcess({FIZZLE_BINARY, "--scene", "fall_1", "--data-dir", dir.path().string(),
                           "--screenshot", shot.string(), "--level-picture", picture.string(),
                           "--picture-width", "720", "--report"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // No --frames is passed, so this also pins that a picture run picks its own length.
    EXPECT_EQ(nlohmann::json::parse(lastLine(run.out))["frames"], LevelPicture::kFrames);
    Picture withHud = Picture::load(shot), level = Picture::load(picture);
    ASSERT_EQ(level.width, 720);
    ASSERT_EQ(level.height, 1280);
    ASSERT_EQ(withHud.width, 720);
    // The HUD (pause and restart buttons, the fuse bar, the timer) sits in the top 200 rows:
    // there the picture shows the sky instead; below it both show the same level.
    EXPECT_GT(level.differingPixels(withHud, 0, 200), 720 * 200 / 10);
    // Both files come from one run at one moment, so no tolerance is needed here: a single
    // differing pixel means that more than the HUD was left out. The check on the top rows asks
    // for a tenth of that band instead, more than 14400 of its 144000 pixels.
    EXPECT_EQ(level.differingPixels(withHud, 200, 1280), 0);
    // The mask keeps the low 24 bits, the three colour channels, so a difference in the top byte
    // alone does not count.
    EXPECT_NE(level.at(76, 84) & 0xffffff, withHud.at(76, 84) & 0xffffff)
        << "the pause button is left out";
}

TEST(CommandLine, LevelPictureIsAThumbnailOfThePortraitScreen) {
    fz::test::TempDir dir;
    auto full = dir.path() / "full.png";
    ASSERT_EQ(runProcess({FIZZLE_BINARY, "--scene", "fall_2", "--data-dir", dir.path().string(),
                          "--level-picture", full.string(), "--picture-width", "720"})
                  .exitCode,
              0);
    // The full-width picture of the same scene serves as the measure for both thumbnails below.
    Picture reference = Picture::load(full);
    ASSERT_EQ(reference.width, 720);
    struct Case {
        std::vector<std::string> widthArgs;
        int width, height;
    };
    // The first row passes no width and so pins the default of 270. Heights keep the 720 by 1280
    // shape: 270 * 1280 / 720 = 480, and 180 gives 320.
    const Case cases[] = {{{}, 270, 480}, {{"--picture-width", "180"}, 180, 320}};
    for (const auto& c : cases) {
        // Nothing in the test creates the "pictures" folder, so the first run has to make it
        // before it can write.
        auto file = dir.path() / "pictures" / (std::to_string(c.width) + ".png");
        std::vector<std::string> argv = {FIZZLE_BINARY, "--scene",           "fall_2",
                                         "--data-dir",  dir.path().string(), "--level-picture",
                                         file.string()};
        argv.insert(argv.end(), c.widthArgs.begin(), c.widthArgs.end());
        auto run = runProcess(argv);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Picture thumbnail = Picture::load(file);
        EXPECT_EQ(thumbnail.width, c.width);
        EXPECT_EQ(thumbnail.height, c.height);
        // Averaging what each pixel covers keeps the picture's mean colour.
        for (int shift : {16, 8, 0}) {
            // Each shift picks one colour channel. Rounding to whole channel values can move a
            // mean by up to half a step, which 0.6 leaves room for.
            EXPECT_NEAR(thumbnail.mean(shift), reference.mean(shift), 0.6) << c.width;
        }
    }
}

TEST(CommandLine, LevelPictureOfAMissingSceneFailsAndWritesNothing) {
    fz::test::TempDir dir;
    auto picture = dir.path() / "none.png";
    auto run = runProcess({FIZZLE_BINARY, "--scene", "no_such_level", "--data-dir",
                           dir.path().string(), "--level-picture", picture.string()});
    EXPECT_NE(run.exitCode, 0);
    // The message must name the scene that was asked for, so a failure for some other reason does
    // not pass.
    EXPECT_NE(run.err.find("no_such_level"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST(CommandLine, ListsTheCatalogsLevelsOnePerLine) {
    auto run = runProcess({FIZZLE_BINARY, "--list-levels"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The expected text is built here from the asset folder. The root is set and the manager reset
    // before levelData() is read, so that a catalog used by an earlier test does not decide the
    // result; the reset after the loop does the same for later tests.
    fz::Resources::setRoot(FIZZLE_ASSET_DIR);
    LevelManager::resetForTests();
    std::string expected;
    for (const auto& section : LevelManager::levelData()) {
        for (int level = 0; level < section.levelCount(); ++level) {
            // Each line holds the section name, the level's number from sceneName and its scene
            // name, separated by tabs. The comparison below is exact, so order and the final
            // newline count too.
            expected += section.name + "\t" + std::to_string(section.sceneName[level]) + "\t" +
                        section.levelSceneName(level) + "\n";
        }
    }
    LevelManager::resetForTests();
    // Without this check an empty catalog would match empty output and the test would pass.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(run.out, expected);
}

// Besides malformed values, the rows cover options that clash or lack their partner: --frames with
// --seconds, --picture-width without --level-picture, and a level picture combined with scripted
// input. Widths 0 and 721 lie just outside the range; 720 is accepted by the picture tests.
TEST(CommandLine, BadValuesAreRefusedWithAMessage) {
    for (auto bad :
         {std::vector<std::string>{"--tap", "nowhere"}, std::vector<std::string>{"--frames", "-3"},
          std::vector<std::string>{"--frames", "2", "--seconds", "1"},
          std::vector<std::string>{"--ad-fill", "1.5"},
          std::vector<std::string>{"--ad-completion", "sometimes"},
          std::vector<std::string>{"--ad-faults", "slow,sometimes"},
          std::vector<std::string>{"--picture-width", "100"},
          std::vector<std::string>{"--level-picture", "p.png", "--picture-width", "0"},
          std::vector<std::string>{"--level-picture", "p.png", "--picture-width", "721"},
          std::vector<std::string>{"--level-picture", "p.png", "--tap", "0,0@1"},
          std::vector<std::string>{"--level-picture", "p.png", "--autoplay-hint"},
          std::vector<std::string>{"--no-such-flag"}}) {
        std::vector<std::string> argv = {FIZZLE_BINARY, "--headless"};
        argv.insert(argv.end(), bad.begin(), bad.end());
        auto run = runProcess(argv);
        // Only the first argument is printed on failure, and several rows share one. The wording
        // of the message is not checked, only that there is some.
        EXPECT_NE(run.exitCode, 0) << bad[0];
        EXPECT_FALSE(run.err.empty()) << bad[0];
    }
}

TEST(CommandLine, AdFaultsSetTheNetworkTheyName) {
    std::vector<std::string> args = {"fizzle",      "--headless",
                                     "--ad-fill",   "1",
                                     "--ad-faults", "never-loads,no-reward,slow,duplicate"};
    // The parser takes main()'s argument form, so these pointers lead into the strings of args,
    // which must stay alive and unchanged until parsing is done.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    ParseResult parsed = parseOptions(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(parsed.options);
    const fz::AdNetworkSettings& ads = parsed.options->ads;
    // Of the four faults, never-loads sets the fill rate to 0 although --ad-fill asked for 1,
    // no-reward closes the ad early, slow sets the report delay and duplicate repeats reports.
    EXPECT_EQ(ads.fillRate, 0.0f) << "the fault wins over --ad-fill";
    EXPECT_EQ(ads.completion, fz::AdCompletion::CloseEarly);
    EXPECT_EQ(ads.reportDelayFrames, fz::kSlowReportFrames);
    EXPECT_TRUE(ads.duplicateReports);
    // A fault that was not named must stay off.
    EXPECT_FALSE(ads.lateLoadFailure);
}

}  // namespace
}  // namespace fizzle::app
