#pragma once

#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class GameObject;
}

namespace fizzle {

// Offered before the level-complete dialog (kind collectStar): the stars of the finished
// attempt, and a rewarded video for the full three. Skipping, or the video, goes on to the
// level-complete dialog, which books what the attempt then holds.
class DialogCollectStar : public Dialog {
public:
    // Real seconds between this dialog closing and the level-complete dialog opening.
    static constexpr float kWinDelay = 0.05f;

    // Template settings: inactive; the first starCount are shown.
    std::vector<fz::Ref<fz::GameObject>> stars;

    using Button = ActionButton<DialogCollectStar>;
    // onSkip.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Closes and opens the level-complete dialog; once, however often it is pressed.
    void onSkip();
    // The back key skips: closing alone would leave the finished level without its result.
    void OnBackPressed() override;
    // ADS_COLLECT_STARS: the video was watched; the attempt counts three stars.
    void onRewardVideoComplete();

private:
    bool skipped_ = false;
};

}  // namespace fizzle
