#pragma once

#include "game/levels/ButtonBase.h"

namespace fizzle {

// A button that clicks: its action is the "button" sound.
class ButtonSound : public ButtonBase {
public:
    void OnClick() override;
};

}  // namespace fizzle
