/*
 * Runs the settings dialog, whose buttons reach its methods by name through the table in
 * buttonHandlers. The dialog keeps no copy of the sound, music or language state: each handler
 * changes the setting at its owner and then redraws from what the owner reports. The exceptions
 * are the privacy button, which closes the dialog and leaves for another scene, and the test-mode
 * control, which counts its taps in the dialog itself.
 */
#include "game/ui/settings/DialogSetting.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperMode.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/SwitchPicture.h"
#include "game/ui/home/Coins.h"

namespace fizzle {

std::span<const DialogSetting::Button::Entry> DialogSetting::buttonHandlers() {
    // Static because the returned span only points at the entries and would dangle if the array
    // were local to the call. The array size has to grow with the list when a handler is added.
    static const std::array<Button::Entry, 5> handlers{{
        {"onSound", &DialogSetting::onSound},
        {"onMusic", &DialogSetting::onMusic},
        {"onChangeLanguage", &DialogSetting::onChangeLanguage},
        {"onPrivacyPolicy", &DialogSetting::onPrivacyPolicy},
        {"openTestMode", &DialogSetting::openTestMode},
    }};
    return handlers;
}

void DialogSetting::start() {
    Dialog::start();
    showSwitches();
    showLanguage();
}

// Redraws both switches from the stored settings, so it serves the first display as well as either
// change.
void DialogSetting::showSwitches() {
    showSwitch(sound.get(), PrefManager::isSoundEnable(), soundOn, soundOff);
    showSwitch(music.get(), PrefManager::isBgMusiceEnable(), musicOn, musicOff);
}

void DialogSetting::showLanguage() {
    TextExtension::SetLocalizedText(language.get(),
                                    LocalizationManager::instance().getLanguageName());
}

void DialogSetting::onSound() {
    // The new value is the inverse of the stored one, not of what the picture shows, so a change
    // made elsewhere is respected.
    PrefManager::setSoundEnable(!PrefManager::isSoundEnable());
    showSwitches();
}

void DialogSetting::onMusic() {
    SoundManager::Instance().setMusicEnabled(!PrefManager::isBgMusiceEnable());
    showSwitches();
}

void DialogSetting::onChangeLanguage() {
    LocalizationManager::instance().changeLanguage();
    // The name is written as it stood at the time of the call, so it has to be written again after
    // the change.
    showLanguage();
}

void DialogSetting::onPrivacyPolicy() {
    // The flag is stored before the scene request, so it is already in place when the consent
    // screen starts.
    PrefManager::setPrivacyPolicyKey();
    Close();
    SceneAnimCoverManager::request("PrivacyPolicy");
}

void DialogSetting::openTestMode() {
    ++testModeCount;
    // Taps 1 to 9 stop here. The tenth and each later one run the rest, so 12 taps add 3 times
    // 1000 coins. The counter is not reset here, which is why the taps after the tenth still pass.
    if (testModeCount < kTestModeTaps) return;
    DeveloperMode::openEdit = true;
    fz::logError("open test mode");
    Coins::updateCoin(kTestModeCoins, "Administrator");
}

namespace {

constexpr const char* kButtonType = "DialogSettingButton";

const fz::ComponentRegistration<DialogSetting> registration("DialogSetting", [](auto& type) {
    Dialog::addFields(type);
    type.field("sound", &DialogSetting::sound)
        .field("music", &DialogSetting::music)
        .field("soundOn", &DialogSetting::soundOn)
        .field("soundOff", &DialogSetting::soundOff)
        .field("musicOn", &DialogSetting::musicOn)
        .field("musicOff", &DialogSetting::musicOff)
        .field("language", &DialogSetting::language);
});

// The button type is an instance of a template, so its name is given explicitly, once for the
// registration and once for its fields.
const fz::ComponentRegistration<DialogSetting::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogSetting::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
