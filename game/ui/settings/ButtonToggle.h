#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/levels/ButtonBase.h"

namespace fz {
class Image;
class Sprite;
}  // namespace fz

namespace fizzle {

// An on/off switch: a click inverts the state, shows its picture on the button's own image and
// then runs onToggle, which subclasses bind to a stored setting. The template gives the object
// an Image; without one the switch works but cannot show its state.
class ButtonToggle : public ButtonBase {
public:
    using SpritePtr = std::shared_ptr<const fz::Sprite>;

    // Template settings.
    SpritePtr on;
    SpritePtr off;
    bool isOn = false;

    fz::Ref<fz::Image> img;  // the button's own image, taken on start

    bool IsOn() const { return isOn; }
    // Stores the state and shows its picture; runs no onToggle.
    void setIsOn(bool value);

    void start() override;
    void OnClick() override;
    // Inverts the state, shows it, then onToggle.
    void Toggle();
    // img shows `on` while on, else `off`.
    void UpdateButtons();
    // After each toggle; the base does nothing.
    virtual void onToggle() {}
};

// The sound-effects setting as a switch.
class ButtonToggleSound : public ButtonToggle {
public:
    void start() override;
    void onToggle() override;
};

// The music setting as a switch; switching starts or stops the background music at once.
class ButtonToggleBgMusic : public ButtonToggle {
public:
    void start() override;
    void onToggle() override;
};

}  // namespace fizzle
