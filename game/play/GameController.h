#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Timer.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levels/BaseController.h"
#include "game/play/ClickDismiss.h"
#include "game/ui/ActionButton.h"
#include "game/ui/LevelAttempt.h"

namespace fz {
class Image;
class Text;
}  // namespace fz

namespace fizzle {

class FailDetector;
class Man;
class TimeLimit;

// The level clock and the one place where an attempt ends. The hero's fuse writes the time
// used at every step; from it come the stars the attempt is worth, the remaining-time text,
// the bar and its spark. A win, an explosion, a skip or a restart ends the attempt and opens
// the matching dialog (after an interstitial where the game shows one) or reloads the level.
//
// Once a win, a fail or a skip has ended the attempt, later reports of a win, a fail, a skip
// or a dead end are ignored (the rain and the water can both report a win, and a skip can be
// pressed while the win dialog is on its way); the restart and pause buttons keep working.
// A restart ends the attempt too: it cancels a result dialog still on its way, and once an
// ending's interstitial is armed (a restart's or a result's) a second one is not.
class GameController : public BaseController {
public:
    static constexpr float kStartFuseDelay = 0.5f;
    static constexpr float kEndDialogDelay = 1.0f;
    static constexpr float kSkipDialogDelay = 0.2f;

    // Stars the running attempt is worth now. The result dialogs, a module below, read the
    // same number as LevelAttempt::starCount.
    static inline int& starCount = LevelAttempt::starCount;
    // Asked on start to announce a hero earned in the previous level, if one is due; the
    // hero-unlock tip manager sets it when it is created.
    static inline std::function<void()> showManUnlockTip;

    // Scene settings.
    fz::Ref<fz::Text> timeLeft;
    fz::Ref<fz::Image> progress;
    std::vector<fz::Ref<fz::GameObject>> stars;
    fz::Ref<fz::GameObject> spark;
    fz::Ref<fz::GameObject> sparkEnd;
    fz::Ref<fz::GameObject> failTry;

    fz::Ref<Man> man;              // found on start
    fz::Ref<TimeLimit> timeLimit;  // found on start
    float timeLimitTotal = 0.0f;
    fz::Vec2 sparkInitPos;

    GameController() { enableSound = true; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    float timeUsed() const { return _timeUsed; }
    // Recomputes stars, bar, spark and text.
    void setTimeUsed(float t);
    // Every step of the hero's fuse.
    void updateTime(float t) { setTimeUsed(t); }

    // The hero is saved: the win dialog 1 s later.
    void onLevelComplete();
    // The hero exploded: 1 s later an interstitial, then the lose dialog.
    void onFail();
    // A dead end: the retry overlay counts down to a restart. A hero out of the picture, on any
    // side, for 0.2 s of game time is one in every level, whether or not it has a detector
    // (unless its detector is told not to judge the hero's place).
    void onFailDetected();
    // Recorded as a win with 3 stars; the win dialog 0.2 s later, with an interstitial.
    void onSkip();
    // An interstitial, then the same level again.
    void onReset();
    void onMenu();
    // A hint replay of this level (nothing on the very first level).
    void onHint();

    // The HUD's buttons: {"type": "GameControllerButton", "onClick": "onReset"}.
    using Button = ActionButton<GameController>;
    static std::span<const Button::Entry> buttonHandlers();

    // Whether a win, a fail or a skip has ended this attempt.
    bool attemptEnded() const { return attemptEnded_; }
    // The level's fail detector that was switched off on creation, while it is off.
    FailDetector* sleepingFailDetector() const;

private:
    // Stops the clock's consequences: the detector goes off and the retry overlay away.
    void endAttempt();
    void deactivateFailDetector();
    void hideFailTry();
    // Runs `after` once the interstitial is over; a new one is requested then.
    void showInterstitialThen(std::function<void()> after);
    void openDialogWin();
    void openDialogLose();
    void onTapDismissed(fz::GameObject& dismissed);
    void watchHeroInPicture();

    // Runs `after` once the attempt's ending delay has passed, unless a restart cancels it.
    void afterEndDelay(float seconds, std::function<void()> after);

    float _timeUsed = 0.0f;
    bool attemptEnded_ = false;
    bool interstitialArmed_ = false;  // this level's ending waits for its interstitial
    bool watchesHeroInPicture_ = true;
    float heroOutOfPictureFor_ = 0.0f;  // seconds of game time
    fz::TimerHandle endDelay_;
    fz::Ref<FailDetector> sleepingDetector_;
    fz::Ref<ClickDismiss> clickDismiss_;
    DismissEvent::Id dismissListener_ = 0;
};

}  // namespace fizzle
