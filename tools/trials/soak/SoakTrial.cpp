#include "tools/trials/soak/SoakTrial.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Button.h"
#include "game/hints/HintHelper.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/play/LevelResult.h"
#include "game/ui/DialogController.h"

namespace fizzle::trials {

namespace {

constexpr float kFrameSeconds = app::GameApp::kHeadlessFrameSeconds;
// Frames a player looks at a screen before the next click, as a script would wait.
constexpr int kLookFrames = 20;
// Frames a player spends in a level before the first click: long enough for the ad network
// to have an interstitial ready (its load takes a second), as it has in play. Earlier, the
// restart button's interstitial is a house ad that waits for its close button.
constexpr int kLevelLookFrames = 90;
// The house ad's object, whose close button ends it.
constexpr const char* kHouseAd = "HouseInterstitial";
// Buttons that close whatever the game puts up unasked (the day's reward, an unlock tip).
constexpr const char* kPopupClosers[] = {"Claim", "Close", "Ok", "Later", "Continue"};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Dialog* topDialog() {
    DialogController* dialogs = DialogController::instance.get();
    return dialogs ? dialogs->current.get() : nullptr;
}

// Shown and done with its entrance: its buttons take clicks now, as a player sees it.
bool dialogShowing(DialogType type) {
    Dialog* top = topDialog();
    return top && top->dialogType == type && top->isSettled();
}

}  // namespace

std::vector<SoakLevel> catalogLevels() {
    std::vector<SoakLevel> levels;
    const auto& sections = LevelManager::levelData();
    for (size_t s = 0; s < sections.size(); ++s) {
        for (int level = 0; level < sections[s].levelCount(); ++level) {
            levels.push_back({sections[s].levelSceneName(level), static_cast<int>(s), level});
        }
    }
    return levels;
}

std::vector<SoakLevel> catalogLevels(const std::vector<std::string>& scenes) {
    std::vector<SoakLevel> all = catalogLevels();
    std::vector<SoakLevel> chosen;
    for (const std::string& scene : scenes) {
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const SoakLevel& level) { return level.scene == scene; });
        if (it != all.end()) chosen.push_back(*it);
    }
    return chosen;
}

SoakTrial::SoakTrial(fz::Engine& engine, fz::Renderer2D* renderer)
    : engine_(engine), renderer_(renderer) {}

SoakRound SoakTrial::playRound(const std::vector<SoakLevel>& levels) {
    SoakRound round;
    // Counted by the scene manager's own notification, so a reload of the same scene shows.
    loadedListener_ =
        engine_.sceneManager().addLoadedListener([this](const std::string&) { ++sceneLoads_; });
    // The game's log is read, not printed: a round logs thousands of lines. Emptied after
    // each level, so it does not weigh on the memory being measured.
    std::optional<fz::LogCapture> log;
    if (!logShown_) log.emplace();
    auto countErrors = [&] {
        if (!log) return;
        for (const std::string& line : log->lines()) {
            if (line.rfind("[error]", 0) != 0) continue;
            if (round.errorsLogged++ == 0) fault(round, "first error logged: " + line);
        }
        log->clear();
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        playLevel(levels[i], static_cast<int>(i % 3), round);
        countErrors();
    }
    if (engine_.sceneManager().activeSceneName() != "Home") goTo("Home", round);
    dismissPopups();
    steps(kLookFrames);
    countErrors();
    engine_.sceneManager().removeLoadedListener(loadedListener_);
    settleTextures();
    round.houseAdsClosed = std::exchange(houseAdsClosed_, 0);
    round.popupsClosed = std::exchange(popupsClosed_, 0);
    round.counts = sampleCounts(engine_, renderer_);
    round.residentBytes = residentBytes();
    return round;
}

void SoakTrial::playLevel(const SoakLevel& level, int route, SoakRound& round) {
    ++round.played;
    LevelResult::clear();
    LevelManager::sectionIndex = level.section;
    LevelManager::levelIndex = level.level;
    if (!goTo(level.scene, round)) return;
    steps(kLevelLookFrames);

    // Paused and resumed.
    if (!openAndClose("pause", static_cast<int>(DialogType::pause), "Resume", round)) return;
    // Retried from the HUD before any win.
    if (!reloadBy([this, &round] { click("restart", round); }, level.scene, round)) return;
    steps(kLookFrames);

    // The hint's replay, started as the hint button starts it, played to its win.
    HintHelper::autoplay = true;
    bool reloaded = reloadBy(
        [] {
            HintHelper::reloadFromHintClick = true;
            LevelManager::playGame();
        },
        level.scene, round);
    bool ended = reloaded &&
                 stepUntil([] { return LevelResult::last().outcome != LevelResult::Outcome::none; },
                           kPlayFrameCap);
    HintHelper::autoplay = false;
    HintHelper::reloadFromHintClick = false;
    if (!ended) {
        fault(round, fmt::format("{}: the hint's replay never ended the attempt", level.scene));
        return;
    }
    const LevelResult& result = LevelResult::last();
    if (result.outcome != LevelResult::Outcome::win) {
        fault(round, fmt::format("{}: the hint's replay ended in {}", level.scene,
                                 LevelResult::outcomeName(result.outcome)));
        return;
    }
    ++round.won;
    // A win may bring news over the result (a hero earned, a section opened): read, closed.
    bool settled = false;
    for (int news = 0; news < 3 && !settled; ++news) {
        stepUntil(
            [] {
                Dialog* top = topDialog();
                return top && top->isSettled();
            },
            kSceneFrameCap);
        settled = dialogShowing(DialogType::win);
        if (!settled && topDialog()) closeTopDialog();
    }
    if (!settled) {
        Dialog* top = topDialog();
        fault(round, fmt::format("{}: the level-complete dialog never settled (top: {})",
                                 level.scene, top ? dialogTypeName(top->dialogType) : "none"));
        return;
    }
    draw();

    switch (route) {
        case 0:  // home, then the settings opened and closed
            if (!click("Home", round) || !arrive("Home", round)) return;
            openAndClose("settings", static_cast<int>(DialogType::setting), "Close", round);
            break;
        case 1:  // the level list, back to the sections, back home
            if (!click("Levels", round) || !arrive("Level", round)) return;
            if (!click("Back", round) || !arrive("Section", round)) return;
            if (!click("Back", round) || !arrive("Home", round)) return;
            break;
        default:  // retried from the result, then home from the pause dialog
            if (!reloadBy([this, &round] { click("Retry", round); }, level.scene, round)) return;
            steps(kLookFrames);
            if (!click("pause", round) ||
                !stepUntil([] { return dialogShowing(DialogType::pause); }, kSceneFrameCap)) {
                fault(round, fmt::format("{}: the pause dialog did not open", level.scene));
                return;
            }
            draw();
            if (!click("Home", round) || !arrive("Home", round)) return;
            break;
    }
}

bool SoakTrial::goTo(const std::string& scene, SoakRound& round) {
    return reloadBy([&scene] { SceneAnimCoverManager::request(scene); }, scene, round);
}

bool SoakTrial::reloadBy(const std::function<void()>& action, const std::string& scene,
                         SoakRound& round) {
    long before = sceneLoads_;
    std::string was = engine_.sceneManager().activeSceneName();
    action();
    // The very first scene loads at once, without the notification a scene change raises.
    auto loaded = [&] {
        return sceneLoads_ > before || engine_.sceneManager().activeSceneName() != was;
    };
    if (!stepUntil(loaded, kSceneFrameCap)) {
        fault(round, fmt::format("{}: no scene loaded (still in {})", scene,
                                 engine_.sceneManager().activeSceneName()));
        return false;
    }
    return arrive(scene, round);
}

bool SoakTrial::arrive(const std::string& scene, SoakRound& round) {
    bool in = stepUntil(
        [&] {
            return engine_.sceneManager().activeSceneName() == scene &&
                   !engine_.sceneManager().hasPendingLoad() &&
                   !SceneAnimCoverManager::isChangingScene();
        },
        kSceneFrameCap);
    if (!in) {
        fault(round, fmt::format("never arrived in {} (in {})", scene,
                                 engine_.sceneManager().activeSceneName()));
        return false;
    }
    steps(kLookFrames);
    draw();
    return true;
}

bool SoakTrial::click(const std::string& name, SoakRound& round) {
    fz::Button* button = findButton(name);
    if (!button) {
        fault(round, fmt::format("{}: no button {} among {}",
                                 engine_.sceneManager().activeSceneName(), name, buttonNames()));
        return false;
    }
    button->click();
    return true;
}

bool SoakTrial::openAndClose(const std::string& opener, int dialogType, const std::string& closer,
                             SoakRound& round) {
    auto type = static_cast<DialogType>(dialogType);
    dismissPopups();
    if (!click(opener, round)) return false;
    if (!stepUntil([type] { return dialogShowing(type); }, kSceneFrameCap)) {
        fault(round, fmt::format("{}: {} did not open its dialog",
                                 engine_.sceneManager().activeSceneName(), opener));
        return false;
    }
    steps(kLookFrames);
    draw();
    if (!click(closer, round)) return false;
    if (!stepUntil([] { return !DialogController::isAnyDialogShowing(); }, kSceneFrameCap)) {
        fault(round, fmt::format("{}: {} left a dialog open",
                                 engine_.sceneManager().activeSceneName(), closer));
        return false;
    }
    return true;
}

void SoakTrial::dismissPopups() {
    // A few passes: closing one (the day's reward) may bring the next (an unlock tip).
    for (int pass = 0; pass < 4 && DialogController::isAnyDialogShowing(); ++pass) {
        closeTopDialog();
        stepUntil([] { return !DialogController::isAnyDialogShowing(); }, kSceneFrameCap / 4);
    }
}

void SoakTrial::closeTopDialog() {
    Dialog* top = topDialog();
    stepUntil([top] { return topDialog() != top || (top && top->isSettled()); }, kSceneFrameCap);
    steps(kLookFrames);
    draw();
    for (const char* name : kPopupClosers) {
        if (fz::Button* button = findButton(name)) {
            button->click();
            ++popupsClosed_;
            stepUntil([top] { return topDialog() != top; }, kSceneFrameCap / 4);
            return;
        }
    }
}

bool SoakTrial::stepUntil(const std::function<bool()>& done, int frameCap) {
    for (int frame = 0; frame < frameCap; ++frame) {
        if (done()) return true;
        // A house ad stands in for an interstitial the network has not filled yet; it waits
        // for its close button, which a player presses after a look at it.
        if (frame % kLookFrames == kLookFrames - 1) closeHouseAd();
        engine_.step(kFrameSeconds);
    }
    return done();
}

void SoakTrial::closeHouseAd() {
    for (fz::Button* button : engine_.scene().findObjectsOfType<fz::Button>()) {
        if (!button->isInteractable() || button->gameObject().name() != "Close") continue;
        for (fz::Transform* up = button->transform().parent(); up; up = up->parent()) {
            if (up->gameObject().name() == kHouseAd) {
                ++houseAdsClosed_;
                button->click();
                return;
            }
        }
    }
}

void SoakTrial::steps(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine_.step(kFrameSeconds);
}

void SoakTrial::settleTextures() {
    if (!renderer_) return;
    // Empty frames until the cache has let go of everything not drawn lately, then the home
    // screen once: what is held then is what the screen needs, whatever came before (the
    // coin count's old texts, say), so rounds compare like for like.
    std::int64_t keep =
        std::max(fz::Renderer2D::kKeepSpriteFrames, fz::Renderer2D::kKeepTextFrames);
    for (std::int64_t frame = 0; frame <= keep; ++frame) {
        renderer_->beginFrame({0, 0, 0, 1});
        renderer_->endFrame();
    }
    draw();
}

void SoakTrial::draw() {
    if (renderer_) engine_.system<fz::RenderQueue>().drawFrame(*renderer_);
}

std::vector<fz::Button*> SoakTrial::reachableButtons() const {
    // What a player can press: the top dialog's buttons while one shows, else the screen's
    // own (a closed dialog's buttons may still be about, and share names with the HUD's).
    Dialog* top = topDialog();
    std::vector<fz::Button*> buttons;
    for (fz::Button* button : engine_.scene().findObjectsOfType<fz::Button>()) {
        if (!button->isInteractable()) continue;
        Dialog* owner = button->gameObject().getComponentInParent<Dialog>();
        if (owner == top) buttons.push_back(button);
    }
    return buttons;
}

fz::Button* SoakTrial::findButton(const std::string& name) const {
    std::string wanted = lower(name);
    for (fz::Button* button : reachableButtons()) {
        if (lower(button->gameObject().name()) == wanted) return button;
    }
    return nullptr;
}

std::string SoakTrial::buttonNames() const {
    std::string names;
    for (fz::Button* button : reachableButtons()) {
        names += (names.empty() ? "" : " ") + button->gameObject().name();
    }
    return names;
}

void SoakTrial::fault(SoakRound& round, const std::string& what) const {
    round.faults.push_back(what);
}

}  // namespace fizzle::trials
