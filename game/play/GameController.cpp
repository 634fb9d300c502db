#include "game/play/GameController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAssistant.h"
#include "game/core/PrefManager.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/play/FailDetector.h"
#include "game/play/LevelResult.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"
#include "game/ui/DialogController.h"

namespace fizzle {

std::span<const GameController::Button::Entry> GameController::buttonHandlers() {
    static const std::array<Button::Entry, 4> handlers{{
        {"onReset", &GameController::onReset},
        {"onMenu", &GameController::onMenu},
        {"onSkip", &GameController::onSkip},
        {"onHint", &GameController::onHint},
    }};
    return handlers;
}

namespace {

struct ClockReading {
    int stars = 0;
    float fill = 0.0f;
};

// The bar empties in three equal thirds, each over its own part of the clock, the
// three-star part first; a boundary belongs to the better part.
ClockReading readClock(float t, float t1, float t2, float t3) {
    // t3 is spent first and t1 last. With 10 s in each part, t = 5 gives 5/10/3 + 2/3 = 0.83 and 3
    // stars, t = 15 gives 5/10/3 + 1/3 = 0.5 and 2 stars, and t = 25 gives 5/10/3 = 0.17 and 1
    // star. The very end is not a shared boundary: at t = 30 nothing is left and the result is 0
    // stars.
    float total = t1 + t2 + t3;
    if (t <= t3) return {3, (t3 - t) / t3 / 3.0f + 2.0f / 3.0f};
    if (t <= t3 + t2) return {2, (t2 - (t - t3)) / t2 / 3.0f + 1.0f / 3.0f};
    if (total - t > 0.0f) return {1, (t1 - (t - t3 - t2)) / t1 / 3.0f};
    return {0, 0.0f};
}

void showDialog(DialogType type) {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) {
        fz::logError("no dialog controller to open the {} dialog", dialogTypeName(type));
        return;
    }
    dialogs->ShowDialog(type, DialogShow::REPLACE_CURRENT, "");
}

}  // namespace

void GameController::awake() {
    BaseController::awake();
    // The level's detector must not judge before the player has done anything.
    if (FailDetector* detector = gameObject().scene().findObjectOfType<FailDetector>()) {
        sleepingDetector_ = detector;
        watchesHeroInPicture_ = detector->checkManInScreen;
        detector->gameObject().setActive(false);
    }
}

void GameController::update() {
    if (!attemptEnded_ && watchesHeroInPicture_) watchHeroInPicture();
}

void GameController::watchHeroInPicture() {
    Man* hero = man.get();
    if (!hero || hero->isInScreen()) {
        heroOutOfPictureFor_ = 0.0f;
        return;
    }
    heroOutOfPictureFor_ += fz::Time::deltaTime();
    if (heroOutOfPictureFor_ + 1e-4f < FailDetector::kConfirmSeconds) return;
    onFailDetected();
}

void GameController::start() {
    fz::Scene& scene = gameObject().scene();
    timeLimit = scene.findObjectOfType<TimeLimit>();
    timeLimitTotal = timeLimit ? timeLimit->total() : 0.0f;
    if (!timeLimit) fz::logError("level without a TimeLimit: its clock has no length");
    man = scene.findObjectOfType<Man>();
    if (fz::GameObject* s = spark.get()) sparkInitPos = s->transform().position();
    // Has to come after the time limit, its total and the spark's starting position are stored,
    // because it reads all three to draw the full clock.
    setTimeUsed(0.0f);
    fz::logInfo("level {} started", fz::Engine::current().sceneManager().activeSceneName());

    // No owner, but a fuse is never lit for an attempt that has already ended (a skip in
    // the first half second) or a level that is gone.
    fz::Ref<GameController> self(this);
    fz::Timer::delay(kStartFuseDelay, [self] {
        GameController* controller = self.get();
        if (!controller || controller->attemptEnded_) return;
        if (Man* m = controller->man.get()) m->startCountdown();
        // Tools driving a real window time their clicks by this line.
        fz::logInfo("fuse lit at {:.3f} s", fz::Time::timeSinceLevelLoad());
    });

    if (ClickDismiss* taps = scene.findObjectOfType<ClickDismiss>()) {
        clickDismiss_ = taps;
        dismissListener_ = taps->onDismiss.add([self](fz::GameObject& dismissed) {
            if (GameController* controller = self.get()) controller->onTapDismissed(dismissed);
        });
    }
    if (showManUnlockTip) showManUnlockTip();
}

void GameController::onDestroy() {
    if (ClickDismiss* taps = clickDismiss_.get()) taps->onDismiss.remove(dismissListener_);
}

void GameController::setTimeUsed(float t) {
    _timeUsed = t;
    float t1 = timeLimit ? timeLimit->Time1 : 0.0f;
    float t2 = timeLimit ? timeLimit->Time2 : 0.0f;
    float t3 = timeLimit ? timeLimit->Time3 : 0.0f;

    // Rounded up, so with a total of 30 a time of 29.8 still shows 1, and 0 appears only when the
    // time is out. A time past the total stays at 0.
    int secondsLeft = std::max(0, static_cast<int>(std::ceil(timeLimitTotal - t)));
    if (fz::Text* label = timeLeft.get()) {
        TextExtension::SetLocalizedText(
            label, LocalizationManager::instance().getLocalizeStringFormat("time", secondsLeft));
    }

    ClockReading clock = timeLimit ? readClock(t, t1, t2, t3) : ClockReading{};
    // A win records this number, so the last clock step before it decides what the win is worth.
    starCount = clock.stars;
    if (fz::Image* bar = progress.get()) bar->setFillAmount(clock.fill);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (fz::GameObject* icon = stars[i].get()) {
            icon->setActive(static_cast<int>(i) < starCount);
        }
    }

    fz::GameObject* s = spark.get();
    fz::GameObject* end = sparkEnd.get();
    if (s && end) {
        // At 1 the spark sits at its starting position, at 0.5 halfway and at 0 on sparkEnd; the
        // clamp keeps it between the two.
        float f = std::clamp(clock.fill, 0.0f, 1.0f);
        fz::Vec2 endPos = end->transform().position();
        s->transform().setPosition(endPos + (sparkInitPos - endPos) * f);
    }
}

void GameController::onLevelComplete() {
    if (attemptEnded_) return;
    if (Man* m = man.get()) m->onWin();
    endAttempt();
    LevelResult::record(LevelResult::Outcome::win, starCount, _timeUsed);
    afterEndDelay(kEndDialogDelay, [this] { openDialogWin(); });
}

void GameController::onFail() {
    if (attemptEnded_) return;
    endAttempt();
    LevelResult::record(LevelResult::Outcome::fail, 0, _timeUsed);
    afterEndDelay(kEndDialogDelay, [this] { showInterstitialThen([this] { openDialogLose(); }); });
}

void GameController::onFailDetected() {
    if (attemptEnded_) return;
    // Judged once, by a detector or by the hero's place: the countdown restarts the level.
    watchesHeroInPicture_ = false;
    LevelResult::record(LevelResult::Outcome::fail, 0, _timeUsed);
    if (fz::GameObject* overlay = failTry.get()) overlay->setActive(true);
}

void GameController::onSkip() {
    if (attemptEnded_) return;
    fz::Time::timeScale = 1.0f;
    if (Man* m = man.get()) m->onWin();
    endAttempt();
    starCount = 3;
    LevelResult::record(LevelResult::Outcome::win, starCount, _timeUsed);
    afterEndDelay(kSkipDialogDelay, [this] {
        showInterstitialThen([] {});
        openDialogWin();
    });
}

void GameController::onReset() {
    // The level is already on its way out through an interstitial: one ad, one ending.
    if (interstitialArmed_) return;
    // A result still on its way (the fail's ad and dialog) gives way to the restart.
    endDelay_.cancel();
    attemptEnded_ = true;
    deactivateFailDetector();
    showInterstitialThen([] { LevelManager::playGame(); });
}

void GameController::onMenu() {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) {
        fz::logError("no dialog controller to open the pause dialog");
        return;
    }
    dialogs->ShowDialog(DialogType::pause, DialogShow::REPLACE_CURRENT);
}

void GameController::onHint() {
    // Leaves before setHintUsed, so a press on the very first level does not mark a hint as used.
    if (LevelManager::sectionIndex == 0 && LevelManager::levelIndex == 0) return;
    PrefManager::setHintUsed();
    if (HintReplay* hints = gameObject().scene().findObjectOfType<HintReplay>()) {
        hints->onHint();
    } else {
        fz::logError("level without a hint replay: no hint to show");
    }
}

FailDetector* GameController::sleepingFailDetector() const {
    FailDetector* detector = sleepingDetector_.get();
    return detector && !detector->gameObject().activeSelf() ? detector : nullptr;
}

void GameController::endAttempt() {
    attemptEnded_ = true;
    deactivateFailDetector();
    hideFailTry();
}

void GameController::deactivateFailDetector() {
    // Looked up in the scene and not through sleepingDetector_, which is already empty once a tap
    // has woken the detector.
    if (FailDetector* detector = gameObject().scene().findObjectOfType<FailDetector>()) {
        detector->gameObject().setActive(false);
    }
}

void GameController::hideFailTry() {
    if (fz::GameObject* overlay = failTry.get()) overlay->setActive(false);
}

void GameController::afterEndDelay(float seconds, std::function<void()> after) {
    endDelay_ = fz::Timer::delay(seconds, std::move(after), {.owner = this});
}

void GameController::showInterstitialThen(std::function<void()> after) {
    interstitialArmed_ = true;
    AdAssistant* ads = AdAssistant::Instance.get();
    if (!ads) {
        // No ad wrapper in this run: nothing to wait for.
        after();
        return;
    }
    fz::Ref<GameController> self(this);
    ads->callBackInterstitialAd = [self, after] {
        if (AdAssistant* wrapper = AdAssistant::Instance.get()) wrapper->RequestInterstitialAd();
        // The player may have left the level while the ad was up.
        if (self) after();
    };
    ads->ShowInterstitialAd();
}

void GameController::openDialogWin() {
    showDialog(DialogType::win);
}

void GameController::openDialogLose() {
    showDialog(DialogType::lose);
}

void GameController::onTapDismissed(fz::GameObject& dismissed) {
    if (attemptEnded_) return;
    FailDetector* detector = sleepingFailDetector();
    if (!detector || !detector->activateOnFirstTap) return;
    // Cleared before waking, so this happens once: later taps find no sleeping detector and return
    // above.
    sleepingDetector_.reset();
    detector->wakeWith(dismissed);
}

namespace {

constexpr const char* kButtonType = "GameControllerButton";

const fz::ComponentRegistration<GameController::Button> buttonRegistration(
    kButtonType, [](auto& type) { GameController::Button::addFields(type, kButtonType); });

const fz::ComponentRegistration<GameController> registration("GameController", [](auto& type) {
    BaseController::addFields(type);
    type.field("timeLeft", &GameController::timeLeft)
        .field("progress", &GameController::progress)
        .field("stars", &GameController::stars)
        .field("spark", &GameController::spark)
        .field("sparkEnd", &GameController::sparkEnd)
        .field("failTry", &GameController::failTry);
});

}  // namespace

}  // namespace fizzle
