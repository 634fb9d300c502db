#include "app/GameApp.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/ModuleLinks.h"
#include "app/Solver.h"
#include "engine/bridge/PhysicsPresentation.h"
#include "engine/core/Time.h"
#include "engine/io/DataDir.h"
#include "engine/io/InstanceLock.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/NullAudioDevice.h"
#include "engine/platform/device/Device.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/window/Os.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefManager.h"
#include "game/core/Random.h"
#include "game/core/TimeUtil.h"
#include "game/hints/HintHelper.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/play/ClickDismiss.h"
#include "game/play/GameController.h"
#include "game/play/LevelResult.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"
#include "game/ui/DialogController.h"
#include "game/ui/home/ResourceNotice.h"

namespace fizzle::app {

namespace {

// A window run paces itself to this when the display gives no vsync.
constexpr double kWindowFrameSeconds = 1.0 / 60.0;

// 64 bits: a clock in seconds past 2038 is one.
std::optional<std::int64_t> parseInt(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A key's stored value as text: as the game reads it for a key it keeps as text (nothing when
// it was stored as a number), else whichever type it was stored with.
std::string storedText(const fz::Preferences& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return "";
    if (PrefManager::isTextKey(key)) return prefs.getString(key, "");
    constexpr std::string_view kNotString = "\x1f";
    std::string text = prefs.getString(key, kNotString);
    return text == kNotString ? std::to_string(prefs.getInt64(key, 0)) : text;
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {
    std::stable_sort(options_.inputs.begin(), options_.inputs.end(),
                     [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
}

GameApp::~GameApp() {
    display_.reset();
    engine_.reset();
    // Closes the audio output while SDL is still up.
    fz::Audio::install(nullptr);
    fz::Preferences::closeGlobal();
}

bool GameApp::setUpServices() {
    if (options_.headless) {
        fz::Os::useHeadlessDrivers();
        // Nobody is there to read a browser page: the address goes to the log instead.
        fz::Device::setUrlOpener([](const std::string& url) {
            fz::logInfo("headless run: not opening {}", url);
            return true;
        });
    }
    useOverlay();
    if (!options_.dataDir.empty()) fz::DataDir::set(options_.dataDir);
    const auto& dataDir = fz::DataDir::get();
    if (!solving() && !claimDataDir(dataDir)) return false;
    if (solving()) {
        // Trials run in forked processes: no database file or sound device is shared with them.
        fz::Audio::install(std::make_unique<fz::NullAudioDevice>());
    } else if (dataDir.empty() || !fz::Preferences::openGlobal(dataDir)) {
        fz::logError("preferences are kept in memory for this run");
    }
    if (!options_.language.empty()) fz::Device::setLanguageOverride(options_.language);
    if (options_.offline) fz::Device::setNetworkReachable(false);
    LocalizationManager::setSystemLanguageProvider(&fz::Device::systemLanguage);
    fz::AdNetworkSettings::current() = options_.ads;
    linkModules();
    TimeUtil::setClockOffset(std::chrono::seconds(options_.clockOffsetSeconds));
    if (options_.seed) Random::setSeed(*options_.seed);
    applyPreferenceOptions();
    // A replay starts the way the hint button starts one: the level loads in hint mode.
    HintHelper::reloadFromHintClick = options_.autoplayHint;
    HintHelper::autoplay = options_.autoplayHint;
    HintHelper::recordingEnabled = options_.recordHint;
    return true;
}

bool GameApp::claimDataDir(const std::filesystem::path& dataDir) {
    if (dataDir.empty() ||
        fz::InstanceLock::acquire(dataDir) != fz::InstanceLock::Result::heldElsewhere)
        return true;
    anotherCopy_ = true;
    std::string message = fmt::format(
        "Fizzle is already running with the saved progress in {}. Close it first: two copies "
        "would overwrite each other's progress.",
        dataDir.string());
    fz::logError("{}", message);
    if (!options_.headless) fz::Os::alert("Fizzle", message);
    return false;
}

void GameApp::useOverlay() {
    if (options_.overlayAssets.empty()) return;
    fz::Resources::setOverlay(options_.overlayAssets);
    // A level from the overlay gets its recorded hint beside it, where its replay looks.
    HintHelper::setRecordRoot(options_.overlayAssets);
}

void GameApp::pointLevelManagerAt(const std::string& scene) {
    const auto& sections = LevelManager::levelData();
    for (size_t s = 0; s < sections.size(); ++s) {
        for (int level = 0; level < sections[s].levelCount(); ++level) {
            if (sections[s].levelSceneName(level) != scene) continue;
            // Restart, next and the hint reload go on from the level being played.
            LevelManager::sectionIndex = static_cast<int>(s);
            LevelManager::levelIndex = level;
            return;
        }
    }
}

void GameApp::applyPreferenceOptions() {
    auto& prefs = fz::Preferences::global();
    for (const auto& [key, value] : options_.setPrefs) {
        // Values take the type the game keeps the key in; KEY="3" stores the text 3 (for any
        // key: the quotes are never part of the value).
        bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        if (quoted) {
            prefs.setString(key, value.substr(1, value.size() - 2));
        } else if (PrefManager::isTextKey(key)) {
            prefs.setString(key, value);
        } else if (auto number = parseInt(value)) {
            prefs.setInt64(key, *number);
        } else {
            prefs.setString(key, value);
        }
    }
    for (const auto& key : options_.printPrefs) {
        std::printf("%s=%s\n", key.c_str(), storedText(prefs, key).c_str());
    }
    std::fflush(stdout);
}

bool GameApp::openDisplay() {
    display_ =
        options_.headless ? fz::Display::openHeadless(*engine_) : fz::Display::openWindow(*engine_);
    if (!display_) return false;
    // Nobody looks at a headless frame: only the ones kept (a screenshot, a picture) are
    // drawn, at the end. Logic, layout and hit tests run the same either way.
    if (drawsOnlyKeptFrames()) engine_->system<fz::RenderQueue>().setRenderer(nullptr);
    return true;
}

void GameApp::injectDueInputs() {
    // One pointer: inputs due while a drag is held wait for its release.
    while (!continueDrag() && nextInput_ < options_.inputs.size() &&
           options_.inputs[nextInput_].atSeconds <= runClock_) {
        const ScriptedInput& input = options_.inputs[nextInput_++];
        lastInputAt_ = fz::Time::unscaledTime();
        if (input.kind == ScriptedInput::Kind::click) {
            fz::Input::injectTap(referenceToScreen(input.point));
            continue;
        }
        fz::Camera* camera = fz::Camera::main();
        if (!camera) {
            fz::logError("{} at ({}, {}) skipped: the scene has no camera",
                         input.kind == ScriptedInput::Kind::drag ? "drag" : "tap", input.point.x,
                         input.point.y);
            continue;
        }
        if (input.kind == ScriptedInput::Kind::drag) {
            fz::Input::injectPointer(fz::TouchPhase::Began, camera->worldToScreen(input.point));
            drag_ = input;
            dragAtEnd_ = false;
            return;
        }
        fz::Input::injectTap(camera->worldToScreen(input.point));
    }
}

bool GameApp::continueDrag() {
    if (!drag_) return false;
    lastInputAt_ = fz::Time::unscaledTime();
    fz::Camera* camera = fz::Camera::main();
    if (!camera) {
        fz::Input::injectPointer(fz::TouchPhase::Canceled, fz::Input::mousePosition());
        drag_.reset();
        return false;
    }
    if (dragAtEnd_) {
        fz::Input::injectPointer(fz::TouchPhase::Ended, camera->worldToScreen(drag_->to));
        drag_.reset();
        return true;
    }
    double done = std::min((runClock_ - drag_->atSeconds) / drag_->durationSeconds, 1.0);
    fz::Vec2 at = drag_->point + (drag_->to - drag_->point) * static_cast<float>(done);
    fz::Input::injectPointer(fz::TouchPhase::Moved, camera->worldToScreen(at));
    dragAtEnd_ = done >= 1.0;
    return true;
}

fz::Vec2 GameApp::referenceToScreen(fz::Vec2 reference) {
    float scaleX = fz::Screen::width() / fz::Screen::kReferenceWidth;
    float scaleY = fz::Screen::height() / fz::Screen::kReferenceHeight;
    return {reference.x * scaleX, fz::Screen::height() - reference.y * scaleY};
}

void GameApp::advanceRunClock(double gameTimeBefore) {
    double gameStep = fz::Time::time() - gameTimeBefore;
    runClock_ += gameStep > 0.0 ? gameStep : fz::Time::unscaledDeltaTime();
}

void GameApp::logSceneChange() {
    const std::string& scene = engine_->sceneManager().activeSceneName();
    // Behind the scene cover the new scene's clock has not started yet.
    if (scene == loggedScene_ || fz::Time::held()) return;
    loggedScene_ = scene;
    // Scripts time their clicks and taps in a scene by this line: the run time at which the
    // scene's own clock (time since level load) read 0.
    double sceneStart = runClock_ - fz::Time::timeSinceLevelLoad();
    fz::logInfo("scene {} at run time {:.3f} s", scene, sceneStart);
}

void GameApp::runFrames() {
    fz::Window& window = display_->window();
    bool wasPaused = false;
    double last = fz::Os::seconds();
    while (!finished()) {
        window.pollEvents();
        if (window.quitRequested()) {
            endedBy_ = options_.headless ? "signal" : "window closed";
            break;
        }
        // Minimised: time and music stand still until the window comes back.
        if (window.paused() != wasPaused) {
            wasPaused = window.paused();
            fz::Audio::device().setPaused(wasPaused);
        }
        double now = fz::Os::seconds();
        float realDelta = static_cast<float>(now - last);
        last = now;
        if (!window.paused()) {
            injectDueInputs();
            double gameTime = fz::Time::time();
            engine_->step(options_.headless ? kHeadlessFrameSeconds : realDelta);
            advanceRunClock(gameTime);
            logSceneChange();
        }
        if (!drawsOnlyKeptFrames()) window.present();
        if (!options_.headless && !window.vsync()) {
            double spent = fz::Os::seconds() - now;
            if (spent < kWindowFrameSeconds) fz::Os::sleep(kWindowFrameSeconds - spent);
        }
    }
}

bool GameApp::finished() {
    if (options_.frames) return endsBy(fz::Time::frameCount() >= *options_.frames, "frames");
    bool ended = LevelResult::last().outcome != LevelResult::Outcome::none;
    if (ended && !attemptEndedAt_) {
        attemptEndedAt_ = fz::Time::unscaledTime();
        attemptEndFrame_ = fz::Time::frameCount();
    }
    // Inputs still to come keep the run going past a settled result.
    bool inputsDone = nextInput_ >= options_.inputs.size() && !drag_;
    if (options_.headless && inputsDone && attemptSettled()) return endsBy(true, "settled");
    if (options_.seconds) return endsBy(runClock_ >= *options_.seconds, "seconds");
    // A window run ends when it is closed.
    return endsBy(options_.headless && fz::Time::frameCount() >= kHeadlessFrameCap, "frame cap");
}

bool GameApp::endsBy(bool ends, const char* reason) {
    if (ends) endedBy_ = reason;
    return ends;
}

bool GameApp::attemptSettled() {
    // The result dialog holds game time at 0, so a headless run ends once that dialog has
    // shown everything it reveals, instead of waiting for game seconds that never come.
    if (!attemptEndedAt_) return false;
    // A script that clicked on after the attempt ended (NEXT, say) plays on to its length.
    if (lastInputAt_ && *lastInputAt_ >= *attemptEndedAt_) return false;
    if (resultDialogSettled()) return true;
    return fz::Time::unscaledTime() - *attemptEndedAt_ >= kSettleCapSeconds;
}

bool GameApp::resultDialogSettled() {
    DialogController* dialogs = DialogController::instance.get();
    Dialog* top = dialogs ? dialogs->current.get() : nullptr;
    if (!top) return false;
    bool result = top->dialogType == DialogType::win || top->dialogType == DialogType::lose;
    return result && top->isSettled();
}

bool GameApp::drawsOnlyKeptFrames() const {
    return options_.headless && !options_.drawEveryFrame;
}

void GameApp::saveScreenshot() const {
    if (options_.screenshot.empty()) return;
    if (drawsOnlyKeptFrames()) {
        engine_->system<fz::RenderQueue>().drawFrame(display_->renderer());
        display_->window().present();
    }
    if (!display_->window().saveScreenshot(options_.screenshot)) {
        fz::logError("could not write the screenshot {}", options_.screenshot);
    }
}

bool GameApp::saveLevelPicture() const {
    bool section = !options_.sectionPicture.empty();
    if (options_.levelPicture.empty() && !section) return true;
    // The frames ran as usual (the HUD laid out, the banner asked for); only this extra
    // drawing of the same moment leaves the UI out.
    engine_->system<fz::RenderQueue>().drawFrame(display_->renderer(),
                                                 fz::RenderQueue::Layers::WorldOnly);
    fz::Window& window = display_->window();
    window.present();
    const std::string& file = section ? options_.sectionPicture : options_.levelPicture;
    int width = options_.pictureWidth;
    bool written = false;
    if (section) {
        if (width == 0) width = LevelPicture::kSectionDefaultWidth;
        float side = fz::Screen::kReferenceWidth;
        float bottom =
            fz::Screen::kReferenceHeight - LevelPicture::kSectionCentreFromTop - side / 2;
        written = window.saveThumbnail(file, width, width, fz::ScreenRect{0, bottom, side, side});
    } else {
        if (width == 0) width = LevelPicture::kDefaultWidth;
        written = window.saveThumbnail(file, width, LevelPicture::heightFor(width));
    }
    if (!written) fz::logError("could not write the picture {}", file);
    return written;
}

void GameApp::printLevels() {
    for (const auto& section : LevelManager::levelData()) {
        for (int level = 0; level < section.levelCount(); ++level) {
            std::printf("%s\t%d\t%s\n", section.name.c_str(), section.sceneName[level],
                        section.levelSceneName(level).c_str());
        }
    }
    std::fflush(stdout);
}

void GameApp::printReport() const {
    const LevelResult& result = LevelResult::last();
    nlohmann::json report = {
        {"scene", engine_->sceneManager().activeSceneName()},
        {"result", LevelResult::outcomeName(result.outcome)},
        {"stars", result.stars},
        {"timeUsed", result.timeUsed},
        {"frames", fz::Time::frameCount()},
        {"runTime", runClock_},
        {"attemptEndFrame",
         attemptEndFrame_ ? nlohmann::json(*attemptEndFrame_) : nlohmann::json()},
        {"coins", PrefManager::getCoin()},
        {"hints", PrefManager::getHintCount()},
        {"ended", endedBy_},
        // The damaged-resource message shown to the player, if any.
        {"notice", ResourceNotice::lastShown().empty()
                       ? nlohmann::json()
                       : nlohmann::json(ResourceNotice::lastShown())},
    };
    std::printf("%s\n", report.dump().c_str());
    std::fflush(stdout);
}

namespace {

std::string objectPath(const fz::GameObject& object) {
    std::string path = object.name();
    for (fz::Transform* up = object.transform().parent(); up; up = up->parent()) {
        path = up->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace

void GameApp::printButtons() const {
    for (fz::Button* button : engine_->scene().findObjectsOfType<fz::Button>()) {
        auto* rect = button->gameObject().getComponent<fz::RectTransform>();
        auto* canvas = button->gameObject().getComponentInParent<fz::Canvas>();
        if (!rect || !canvas || !button->isInteractable()) continue;
        fz::Vec2 centre{0.0f, 0.0f};
        for (fz::Vec2 corner : rect->worldCorners()) centre = centre + corner * 0.25f;
        fz::Vec2 screen = canvas->rootCanvas().worldToScreen(centre);
        float x = screen.x * fz::Screen::kReferenceWidth / fz::Screen::width();
        float y =
            (fz::Screen::height() - screen.y) * fz::Screen::kReferenceHeight / fz::Screen::height();
        std::printf("button %s %.0f,%.0f\n", objectPath(button->gameObject()).c_str(), x, y);
    }
    std::fflush(stdout);
}

bool GameApp::start() {
    if (!setUpServices()) return false;
    engine_ = std::make_unique<fz::Engine>();
    fz::PhysicsPresentation::connect(*engine_);
    ResourceNotice::reset();
    // The level skeleton's behaviours and the hero: without any of them there is no play.
    ResourceNotice::levelIsWhole = [](const fz::Scene& scene) {
        constexpr bool kInactiveToo = true;  // a level may show its parts later
        return scene.findObjectOfType<GameController>(kInactiveToo) &&
               scene.findObjectOfType<TimeLimit>(kInactiveToo) &&
               scene.findObjectOfType<ClickDismiss>(kInactiveToo) &&
               scene.findObjectOfType<HintHelper>(kInactiveToo) &&
               scene.findObjectOfType<Man>(kInactiveToo) &&
               scene.findObjectOfType<DialogController>(kInactiveToo);
    };
    ResourceNotice::watch(engine_->sceneManager());
    return openDisplay();
}

int GameApp::solve() {
    static constexpr std::array<std::string_view, 1> kJson{".json"};
    if (!fz::Resources::find("Scenes/" + options_.solve, kJson)) {
        fz::logError("no level to solve: the scene {} does not exist", options_.solve);
        return 1;
    }
    pointLevelManagerAt(options_.solve);
    Solver solver(*engine_, options_.solve, options_.solveBounds);
    solver.solve().print(stdout, options_.solve, options_.solveBounds);
    return 0;
}

int GameApp::run() {
    if (options_.listLevels) {
        useOverlay();  // the catalog listed is the one the game would play
        printLevels();
        return 0;
    }
    if (!start()) return anotherCopy_ ? kAnotherCopyExit : 1;
    if (solving()) return solve();
    std::string first = options_.scene.empty() ? kFirstScene : options_.scene;
    pointLevelManagerAt(first);
    LevelResult::clear();
    bool loaded = engine_->sceneManager().loadNow(first);
    if (!loaded && (!options_.levelPicture.empty() || !options_.sectionPicture.empty())) {
        fz::logError("no level picture: the scene {} did not load", first);
        return 1;
    }
    runFrames();
    saveScreenshot();
    // A picture run is a content tool: a picture not written fails it.
    bool pictured = saveLevelPicture();
    if (options_.printButtons) printButtons();
    if (options_.report) printReport();
    return pictured ? 0 : 1;
}

}  // namespace fizzle::app
