#pragma once

#include "engine/core/Object.h"
#include "game/levels/ButtonBase.h"

namespace fizzle {

class Dialog;

// A button inside a dialog's template that closes that dialog (OK, close, the cross).
class ButtonCloseDialog : public ButtonBase {
public:
    // The dialog to close; the nearest one above the button when left empty.
    fz::Ref<Dialog> dialog;

    void OnClick() override;
};

}  // namespace fizzle
