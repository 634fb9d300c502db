#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <tuple>

#include "engine/io/Log.h"

namespace fizzle::app {

namespace {

// The number must fill the whole text: "2.5" is read, while "", "2.5s", " 2.5" and "+2.5" give
// nothing. from_chars ignores the locale, so the decimal mark is a point everywhere.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "FIRST:STEP:LAST", seconds: 0 <= FIRST <= LAST, STEP > 0.
std::optional<std::tuple<double, double, double>> parseMoments(const std::string& text) {
    size_t a = text.find(':');
    // When the first colon is missing, b takes npos from a, so one test covers both colons.
    // "0.5:0.5:3" has them at 3 and 7 and splits into 0.5, 0.5 and 3. A third colon stays in the
    // last part, which then fails as a number.
    size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos) return std::nullopt;
    auto first = parseNumber(std::string_view(text).substr(0, a));
    auto step = parseNumber(std::string_view(text).substr(a + 1, b - a - 1));
    auto last = parseNumber(std::string_view(text).substr(b + 1));
    if (!first || !step || !last || *first < 0 || *step <= 0 || *last < *first) return std::nullopt;
    return std::tuple{*first, *step, *last};
}

}  // namespace

std::optional<ScriptedInput> parseInput(ScriptedInput::Kind kind, const std::string& text) {
    size_t comma = text.find(',');
    size_t at = text.find('@');
    // An @ before the comma is refused here, which also keeps the length at - comma - 1 below from
    // wrapping round.
    if (comma == std::string::npos || at == std::string::npos || at < comma) return std::nullopt;
    auto x = parseNumber(std::string_view(text).substr(0, comma));
    auto y = parseNumber(std::string_view(text).substr(comma + 1, at - comma - 1));
    auto t = parseNumber(std::string_view(text).substr(at + 1));
    if (!x || !y || !t || *t < 0) return std::nullopt;
    ScriptedInput input;
    input.kind = kind;
    input.point = {static_cast<float>(*x), static_cast<float>(*y)};
    input.atSeconds = *t;
    return input;
}

// Reads "X1,Y1>X2,Y2@T[+D]" by rebuilding two "X,Y@T" texts for parseInput. "1,2>3,4@5+0.8"
// becomes "1,2@5" and "3,4@0", with 0.8 left as the duration.
std::optional<ScriptedInput> parseDrag(const std::string& text) {
    size_t arrow = text.find('>');
    size_t at = text.find('@');
    if (arrow == std::string::npos || at == std::string::npos || at < arrow) return std::nullopt;
    std::string timing = text.substr(at + 1);
    size_t plus = timing.find('+');
    // Without a plus, substr(0, npos) takes the whole timing as the start time.
    auto from =
        parseInput(ScriptedInput::Kind::drag, text.substr(0, arrow) + "@" + timing.substr(0, plus));
    // The end point has no time of its own; the @0 is there to satisfy parseInput, and only the
    // point is used.
    auto to = parseInput(ScriptedInput::Kind::drag, text.substr(arrow + 1, at - arrow - 1) + "@0");
    if (!from || !to) return std::nullopt;
    from->to = to->point;
    from->durationSeconds = ScriptedInput::kDefaultDragSeconds;
    if (plus != std::string::npos) {
        auto duration = parseNumber(std::string_view(timing).substr(plus + 1));
        // The duration must be above zero because GameApp::continueDrag divides by it to find how
        // far the drag has come.
        if (!duration || *duration <= 0) return std::nullopt;
        from->durationSeconds = *duration;
    }
    return from;
}

ParseResult parseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string> taps;
    std::vector<std::string> clicks;
    std::vector<std::string> drags;
    std::vector<std::string> prefs;
    CLI::App cli{"Fizzle: tap things away and get the hero into the water before the fuse burns."};
    cli.add_flag("--headless", options.headless, "offscreen video, dummy audio, fixed frame time");
    cli.add_flag("--draw-every-frame", options.drawEveryFrame,
                 "headless: draw every frame, not only the one a screenshot or picture keeps");
    cli.add_option("--scene", options.scene, "start in this scene (a level scene such as fall_3)");
    auto* frames = cli.add_option("--frames", options.frames, "stop after N frames")
                       ->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds,
                   "stop after S seconds of the run: game time, and real time while the game "
                   "stands still (paused, a dialog), so a pause cannot hold a run off; a headless "
                   "run without --frames or --seconds stops once its attempt's result has shown, "
                   "or after 10800 frames (3 minutes of frames); SIGTERM and SIGINT end a "
                   "headless run cleanly, with its report (\"ended\" says how it ended)")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    auto* autoplay =
        cli.add_flag("--autoplay-hint", options.autoplayHint,
                     "play the level by its hint, tapping each hinted object when its step shows");
    auto* record = cli.add_flag(
        "--record-hint", options.recordHint,
        "record the taps and drags of a level as its hint file under assets/Hints/Release "
        "(under the overlay folder with --overlay-assets)");
    auto checkPoint = [](const std::string& text) {
        return parseInput(ScriptedInput::Kind::tap, text) ? std::string()
                                                          : "expected X,Y@T, got " + text;
    };
    // T is the run's clock: game time, which moves on with real time while the game stands
    // still (a dialog is open), so an input can land on a dialog.
    auto* tap = cli.add_option("--tap", taps,
                               "tap the world point (X,Y) at T seconds of the run; repeatable")
                    ->type_name("X,Y@T")
                    ->check(checkPoint);
    auto* click = cli.add_option("--click", clicks,
                                 "click the screen point (X,Y) in reference pixels (720x1280, "
                                 "origin top left) at T seconds of the run; repeatable")
                      ->type_name("X,Y@T")
                      ->check(checkPoint);
    auto* drag =
        cli.add_option("--drag", drags,
                       "drag from the world point (X1,Y1) to (X2,Y2), starting at T seconds of the "
                       "run and taking D seconds (default 0.5); repeatable")
            ->type_name("X1,Y1>X2,Y2@T[+D]")
            ->check([](const std::string& text) {
                return parseDrag(text) ? std::string() : "expected X1,Y1>X2,Y2@T[+D], got " + text;
            });
    cli.add_option("--screenshot", options.screenshot, "write the last frame as PNG");
    // The level as the player first sees it: nothing played, nothing pointed at.
    auto* picture =
        cli.add_option("--level-picture", options.levelPicture,
                       "write the level alone (no HUD, dialogs or ads) after its first frames as "
                       "a PNG thumbnail; implies --headless")
            ->type_name("FILE")
            ->excludes(autoplay)
            ->excludes(record)
            ->excludes(tap)
            ->excludes(click)
            ->excludes(drag);
    cli.add_option("--section-picture", options.sectionPicture,
                   "write a square of the level alone after its first frames as a section's "
                   "PNG picture; implies --headless")
        ->type_name("FILE")
        ->excludes(autoplay)
        ->excludes(record)
        ->excludes(tap)
        ->excludes(click)
        ->excludes(drag)
        ->excludes(picture);
    cli.add_option("--picture-width", options.pictureWidth,
                   "width of the picture (level: 270, its height keeps the 9:16 screen; "
                   "section: 220, square)")
        ->check(CLI::Range(1, LevelPicture::kMaxWidth));
    cli.add_flag("--list-levels", options.listLevels,
                 "print the catalog's levels, one per line: section, scene number, scene; then "
                 "stop");
    cli.add_option("--data-dir", options.dataDir,
                   "persistent data (preferences database, data/remote.data) in DIR");
    cli.add_option("--lang", options.language, "system language to report (English, German, ...)");
    cli.add_flag("--offline", options.offline, "report the network as unreachable");
    cli.add_flag("--report", options.report, "print one JSON line with the result at exit");
    cli.add_flag("--print-buttons", options.printButtons,
                 "print every clickable button at exit: its object path and centre in reference "
                 "pixels (720x1280, origin top left), as --click takes it");
    cli.add_option("--set-pref", prefs,
                   "store a preference before the run (a number as a number, KEY=\"TEXT\" as "
                   "text); repeatable")
        ->type_name("KEY=VALUE")
        ->check([](const std::string& text) {
            return text.find('=') > 0 && text.find('=') != std::string::npos
                       ? std::string()
                       : "expected KEY=VALUE, got " + fz::escapeControls(text);
        });
    cli.add_option("--print-pref", options.printPrefs,
                   "print KEY=VALUE of a stored preference at start; repeatable");
    cli.add_option("--ad-fill", options.ads.fillRate, "share of ad loads that fill, 0..1")
        ->check(CLI::Range(0.0f, 1.0f));
    cli.add_option("--ad-load-delay", options.ads.loadDelaySeconds, "seconds an ad takes to load")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--ad-video-seconds", options.ads.videoSeconds, "length of a rewarded video")
        ->check(CLI::PositiveNumber);
    cli.add_option("--ad-interstitial-seconds", options.ads.interstitialSeconds,
                   "length of an interstitial")
        ->check(CLI::PositiveNumber);
    std::string completion(fz::adCompletionName(options.ads.completion));
    cli.add_option("--ad-completion", completion, "how shown ads end")
        ->check(CLI::IsMember({"watch", "close-early", "fail-to-show"}));
    cli.add_option("--ad-seed", options.ads.seed, "seed of the ad network's fill draws");
    std::string adFaults;
    cli.add_option("--ad-faults", adFaults,
                   "make the ad network misbehave: never-loads, fail-on-show, no-reward, slow "
                   "(reports 30 frames late), duplicate (every report twice), late-load-failure "
                   "(a replaced interstitial reports a failed load); comma-separated")
        ->type_name("MODE[,MODE]")
        ->check([](const std::string& text) {
            fz::AdNetworkSettings trial;
            return fz::applyAdFaults(trial, text);
        });
    cli.add_option("--solve", options.solve,
                   "search the tap sequences that win this level scene and print them; no play");
    cli.add_option("--solve-taps", options.solveBounds.maxTaps,
                   "the most taps of a searched sequence (default 2)")
        ->check(CLI::Range(1, 8));
    std::string moments;
    cli.add_option("--solve-moments", moments,
                   "tap moments, seconds of level time: FIRST:STEP:LAST (default 0.5:0.5:3)")
        ->check([](const std::string& text) {
            return parseMoments(text) ? std::string() : "expected FIRST:STEP:LAST, got " + text;
        });
    cli.add_option("--jobs", options.solveBounds.jobs,
                   "trials the solver runs at once (default: one per core)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--overlay-assets", options.overlayAssets,
                   "look resources up in this folder first, then in the game's (test levels)");
    cli.add_option("--assets", options.assets,
                   "the game's resources from this folder instead of the installed one "
                   "(../share/fizzle beside the program) or, in a build tree, the source tree's")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--clock-offset", options.clockOffsetSeconds,
                   "move the device clock by SECONDS (negative: back) for this run: the "
                   "promotion, the daily reward and time gold read it")
        ->type_name("SECONDS");
    cli.add_option("--seed", options.seed,
                   "seed of the game's random draws (the lottery wheel); headless runs use 1 "
                   "unless given");
    cli.set_version_flag("--version", std::string("fizzle ") + FIZZLE_VERSION);
    cli.footer(
        "Progress and settings are kept in the per-user data folder, "
        "$XDG_DATA_HOME/Fizzle/Fizzle/ (~/.local/share/Fizzle/Fizzle/ by default), "
        "or in --data-dir DIR. The game's resources are only read, never written: "
        "--record-hint with the installed resources needs --assets DIR or --overlay-assets "
        "DIR.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, cli.exit(e)};
    }
    bool pictured = !options.levelPicture.empty() || !options.sectionPicture.empty();
    if (options.pictureWidth != 0 && !pictured) {
        std::fprintf(stderr, "--picture-width needs --level-picture or --section-picture\n");
        return {std::nullopt, 2};
    }
    if (pictured) {
        options.headless = true;
        if (!options.frames && !options.seconds) options.frames = LevelPicture::kFrames;
    }
    if (!moments.empty()) {
        auto [first, step, last] = *parseMoments(moments);
        options.solveBounds.firstMoment = first;
        options.solveBounds.momentStep = step;
        options.solveBounds.lastMoment = last;
    }
    if (!options.solve.empty()) options.headless = true;
    options.ads.completion = *fz::parseAdCompletion(completion);
    // After the single settings: a fault overrides the fill and the completion it names.
    fz::applyAdFaults(options.ads, adFaults);
    // Headless runs repeat exactly: ads load in game time, not wall-clock time, and the draws
    // have a fixed seed.
    options.ads.lockstep = options.headless;
    if (options.headless && !options.seed) options.seed = Options::kHeadlessSeed;
    for (const auto& text : taps) {
        options.inputs.push_back(*parseInput(ScriptedInput::Kind::tap, text));
    }
    for (const auto& text : clicks) {
        options.inputs.push_back(*parseInput(ScriptedInput::Kind::click, text));
    }
    for (const auto& text : drags) options.inputs.push_back(*parseDrag(text));
    for (const auto& text : prefs) {
        size_t eq = text.find('=');
        options.setPrefs.push_back({text.substr(0, eq), text.substr(eq + 1)});
    }
    return {std::move(options), 0};
}

}  // namespace fizzle::app
