#pragma once

#include <functional>
#include <string>

#include "engine/platform/input/Input.h"
#include "game/levels/ButtonBase.h"

namespace fizzle {

// A button (and optionally the back key) that goes to a fixed scene behind the cover.
class ButtonGoToScene : public ButtonBase {
public:
    std::string scene;           // the scene to go to
    bool acceptKeyBack = false;  // the back key presses the button too

    // The back key went down this frame: the platform's back key unless replaced.
    static inline std::function<bool()> backKeyWentDown = &fz::Input::backKeyDown;
    // A dialog is open. Seam until the dialog framework exists: the lead points it at
    // DialogController::IsDialogShowing(). Empty reads as false.
    static inline std::function<bool()> isDialogShowing;

    void OnClick() override;
    void update() override;
};

}  // namespace fizzle
