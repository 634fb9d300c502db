#pragma once

#include <span>

#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fizzle {

// The dialog that offers a hint (kind hintGuide). Its button closes it and asks the level
// controller for a replay; it charges nothing itself. The back key closes it.
class DialogHintGuide : public Dialog {
public:
    DialogHintGuide() { closeOnBack = true; }

    // The dialog's button: {"type": "DialogHintGuideButton", "onClick": "onHint"}.
    using Button = ActionButton<DialogHintGuide>;
    static std::span<const Button::Entry> buttonHandlers();

    void onHint();
};

}  // namespace fizzle
