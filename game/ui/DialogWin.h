#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/Coroutine.h"
#include "engine/core/Object.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class GameObject;
class Text;
}  // namespace fz

namespace fizzle {

class ButtonBase;

// The level-complete dialog (kind win). It books the finished level once, as it opens: the
// first pass unlocks the next level, counts the level as passed and publishes
// NEW_LEVEL_PASSED; a better star count is stored and published as STARS_UPDATE with the
// section. Then, in real time (the game is paused), it reveals the earned stars one by one and
// its buttons on a fixed timing, and shows an interstitial with every ninth level-complete
// dialog of a run that reveals a star.
class DialogWin : public Dialog {
public:
    // The reveal, in seconds of real time; "pop to s in d" is a scale tween.
    static constexpr float kStarPopScale = 1.4f;
    static constexpr float kStarPopTime = 0.2f;
    static constexpr float kStarSettleTime = 0.1f;
    static constexpr float kAfterStarsWait = 0.12f;
    static constexpr float kLotteryPopTime = 0.083f;
    static constexpr float kAfterShakeWait = 1.0f;
    static constexpr float kButtonPopScale = 1.2f;
    static constexpr float kButtonPopTime = 0.12f;
    static constexpr float kButtonSettleTime = 0.083f;
    static constexpr float kBeforeLevelButtonsWait = 0.2f;
    // The interstitial comes when gameCount + 1 is a multiple of this.
    static constexpr int kInterstitialCycle = 10;

    // Wired at start-up by the modules above this one. showInterstitial arms the ad wrapper
    // to load the next interstitial once this one is over, then shows one; unset, nothing is
    // shown (the count is reset all the same). isHaveManPromote tells whether the promoted
    // character's offer runs; unset, it never does.
    static inline std::function<void()> showInterstitial;
    static inline std::function<bool()> isHaveManPromote;

    // Template settings.
    fz::Ref<fz::Text> title;                     // "LEVEL_dialog_title" with the level's number
    fz::Ref<fz::Text> starCountTxt;              // collected / all stars of the game
    std::vector<fz::Ref<fz::GameObject>> stars;  // inactive; the first starCount are revealed
    fz::Ref<fz::GameObject> videoBtn;            // the lottery button
    fz::Ref<fz::GameObject> adIcon;              // the lottery needs a video
    fz::Ref<ButtonBase>
        btnVideo;  // the lottery button's rewarded-video button; off in the template
    fz::Ref<fz::GameObject> hand;
    fz::Ref<fz::GameObject> timeGold;
    fz::Ref<fz::GameObject> manBtn;
    fz::Ref<fz::GameObject> promoteBtn;
    fz::Ref<fz::GameObject> retryBtn;
    fz::Ref<fz::GameObject> nextBtn;
    fz::Ref<fz::GameObject> levelBtn;
    std::vector<fz::Ref<fz::GameObject>> manEffects;  // one is active; the last needs the
                                                      // promoted character

    using Button = ActionButton<DialogWin>;
    // onNext, onRetry, onLevel, onHome, onVideoClick.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onNext();
    void onRetry();
    void onLevel();
    void onHome();
    // The lottery button: free once, then (with freePrize_status 0) behind a rewarded video.
    void onVideoClick();
    // "Win" opens the lottery; "Promote_manUI" acts as onPromoteManCoinUnlock.
    void onRewardVideoComplete(std::string_view from);
    // MAN_PROMOTE_COIN_UNLOCK: the promoted character is bought.
    void onPromoteManCoinUnlock();
    // Opens the promoted-character offer when this level is the next one of the offer list.
    bool showPromoteMan();
    // One shake cycle of the lottery button, repeating while the dialog lives.
    void shakeRewardBtn();

    // The reveal has shown its last buttons.
    bool revealFinished() const { return revealFinished_; }
    bool isSettled() const override { return Dialog::isSettled() && revealFinished_; }

private:
    fz::Routine reveal();
    // Pops every object still there to `scale` in `duration`.
    static void popAll(std::span<const fz::Ref<fz::GameObject>> objects, float scale,
                       float duration);
    void bookLevel();
    void bookStars();
    void chooseManEffect();
    void onLotteryVideoWatched();
    void showInterstitialAd();

    bool revealFinished_ = false;
};

}  // namespace fizzle
