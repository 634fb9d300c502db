/*
 * Switches a button between two states and shows the matching picture. A click goes through
 * Toggle, which stores and shows the new state and then calls onToggle, where the two subclasses
 * write their setting. At start the subclasses go the other way and load the stored setting into
 * the switch.
 */
#include "game/ui/settings/ButtonToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Image.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"

namespace fizzle {

void ButtonToggle::setIsOn(bool value) {
    isOn = value;
    UpdateButtons();
}

void ButtonToggle::start() {
    ButtonBase::start();
    img = getComponent<fz::Image>();
    if (!img) fz::logError("switch '{}' has no image to show its state", gameObject().name());
    // Shows the template's isOn, or a state set before start, when there was no image yet to show
    // it on.
    UpdateButtons();
}

void ButtonToggle::OnClick() {
    Toggle();
}

void ButtonToggle::Toggle() {
    // The state changes before onToggle runs, because the subclasses read the new value from isOn.
    setIsOn(!isOn);
    onToggle();
}

void ButtonToggle::UpdateButtons() {
    // A picture the template leaves out keeps the image's own sprite.
    const SpritePtr& picture = isOn ? on : off;
    fz::Image* image = img.get();
    if (image && picture) image->setSprite(picture);
}

void ButtonToggleSound::start() {
    ButtonToggle::start();
    // Comes after the base start, which finds the image, and replaces the template's isOn. Using
    // setIsOn instead of Toggle avoids writing the setting straight back.
    setIsOn(PrefManager::isSoundEnable());
}

void ButtonToggleSound::onToggle() {
    PrefManager::setSoundEnable(isOn);
}

void ButtonToggleBgMusic::start() {
    ButtonToggle::start();
    setIsOn(PrefManager::isBgMusiceEnable());
}

void ButtonToggleBgMusic::onToggle() {
    // Goes through SoundManager, not PrefManager as the sound switch does, so that the music
    // itself reacts as well.
    SoundManager::Instance().setMusicEnabled(isOn);
}

namespace {

template <class T>
void toggleFields(fz::ComponentRegistry::Builder<T>& type) {
    using Picture = ButtonToggle::SpritePtr T::*;
    // A pointer to an inherited member has the base class's type, even when named through the
    // subclass. The casts turn it into a member pointer of T, the type being registered.
    type.field("on", static_cast<Picture>(&ButtonToggle::on))
        .field("off", static_cast<Picture>(&ButtonToggle::off))
        .field("isOn", static_cast<bool T::*>(&ButtonToggle::isOn));
}

const fz::ComponentRegistration<ButtonToggle> registration("ButtonToggle",
                                                           toggleFields<ButtonToggle>);
const fz::ComponentRegistration<ButtonToggleSound> soundRegistration(
    "ButtonToggleSound", toggleFields<ButtonToggleSound>);
const fz::ComponentRegistration<ButtonToggleBgMusic> musicRegistration(
    "ButtonToggleBgMusic", toggleFields<ButtonToggleBgMusic>);

}  // namespace

}  // namespace fizzle
