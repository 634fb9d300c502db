/*
 * Forwards clicks of the Button on the same object to click(), from start() until onDestroy();
 * without a Button it stays idle.
 */
#include "game/levels/ButtonBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace fizzle {

void ButtonBase::start() {
    auto* button = getComponent<fz::Button>();
    if (!button) return;
    button_ = button;
    clickListener_ = button->onClick.add([this] { click(); });
}

void ButtonBase::onDestroy() {
    // The button may outlive this behaviour.
    if (fz::Button* button = button_.get()) button->onClick.remove(clickListener_);
}

}  // namespace fizzle
