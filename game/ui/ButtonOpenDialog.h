#pragma once

#include <string>

#include "game/levels/ButtonBase.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

namespace fizzle {

// A scene button that opens a dialog kind through the scene's dialog controller. Scene files
// name the kind ("dialogType") and the policy ("showType") by name or by value.
class ButtonOpenDialog : public ButtonBase {
public:
    DialogType type = DialogType::shop;
    DialogShow showType = DialogShow::REPLACE_CURRENT;
    std::string from;

    // Hidden in a scene that has no template for the kind: never a button that does nothing.
    void start() override;
    void OnClick() override;
};

}  // namespace fizzle
