#pragma once

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

namespace fz {
class GameObject;
}

namespace fizzle {

// The promotion dialog (kind limitedSkin): the promoted character during its 72 hours, with
// the promotion panel (price, time left, a video that grants it). It closes itself as soon
// as the character is unlocked in any way (MAN_PROMOTE_COIN_UNLOCK).
class DialogLimitedSkin : public Dialog {
public:
    // Template settings.
    fz::Ref<fz::GameObject> man;       // figure dressed as the promoted character
    fz::Ref<fz::GameObject> partical;  // effect drawn just above the dialog

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Close() override;

    void onRewardVideoComplete();
};

}  // namespace fizzle
