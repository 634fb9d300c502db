#pragma once

#include <span>
#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"
#include "game/ui/ActionButton.h"

namespace fz {
class GameObject;
class Text;
}  // namespace fz

namespace fizzle {

class ButtonBase;

// The level-fail dialog (kind lose): the level's number and the collected stars, replay, the
// level list, home, and the lottery button (free once, then behind a rewarded video when
// freePrize_status is 0). The pointing hand on the lottery button shows once in the player's
// life, and never after a level-complete dialog has run its reveal.
class DialogFail : public Dialog {
public:
    // Template settings.
    fz::Ref<fz::Text> title;         // "LEVEL_dialog_title" with the level's number
    fz::Ref<fz::Text> starCountTxt;  // collected / all stars of the game
    fz::Ref<fz::GameObject> adIcon;  // the lottery needs a video
    fz::Ref<ButtonBase>
        btnVideo;  // the lottery button's rewarded-video button; off in the template
    fz::Ref<fz::GameObject> hand;  // inactive in the template

    using Button = ActionButton<DialogFail>;
    // onReplay, onLevel, onHome, onVideoClick.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The same level again.
    void onReplay();
    void onLevel();
    void onHome();
    void onVideoClick();
    // "Fail" opens the lottery; anything else does nothing.
    void onRewardVideoComplete(std::string_view from);

private:
    void onLotteryVideoWatched();
};

}  // namespace fizzle
