/*
 * Shows the level's title and the sound and music switches, and answers the six buttons. The
 * settings in PrefManager are the one source for the switches: a click changes a setting and
 * showSwitches then draws both again from there, so no copy is kept here. Resume closes with the
 * hiding animation; restart, level list and home empty hidingAnimation first and then leave.
 */
#include "game/ui/DialogPause.h"

#include <array>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/SwitchPicture.h"

namespace fizzle {

std::span<const DialogPause::Button::Entry> DialogPause::buttonHandlers() {
    static const std::array<Button::Entry, 6> handlers{{
        {"onResume", &DialogPause::onResume},
        {"onRestart", &DialogPause::onRestart},
        {"onLevel", &DialogPause::onLevel},
        {"onHome", &DialogPause::onHome},
        {"onSound", &DialogPause::onSound},
        {"onMusic", &DialogPause::onMusic},
    }};
    return handlers;
}

void DialogPause::awake() {
    Dialog::awake();
    if (SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance.get()) {
        // This class never takes the callback out of the cover's list, so it holds a Ref and does
        // nothing once that is null.
        fz::Ref<DialogPause> self(this);
        cover->actionBeforeLoadScene.push_back([self] {
            if (DialogPause* dialog = self.get()) dialog->Close();
        });
    }
}

void DialogPause::start() {
    Dialog::start();
    std::string levelName = LevelManager::getLevelName();
    TextExtension::SetLocalizedText(
        title.get(),
        LocalizationManager::instance().getLocalizeStringFormat("LEVEL_dialog_title", levelName));
    showSwitches();
}

void DialogPause::showSwitches() {
    showSwitch(sound.get(), PrefManager::isSoundEnable(), soundOn, soundOff);
    showSwitch(music.get(), PrefManager::isBgMusiceEnable(), musicOn, musicOff);
}

void DialogPause::onResume() {
    Close();
}

void DialogPause::onRestart() {
    // Cleared before playGame, so that a Close coming from the callback in awake finds no
    // animation to play.
    hidingAnimation.clear();
    LevelManager::playGame();
}

void DialogPause::onLevel() {
    leaveFor("Level");
}

void DialogPause::onHome() {
    leaveFor("Home");
}

void DialogPause::leaveFor(const char* scene) {
    hidingAnimation.clear();
    SceneAnimCoverManager::request(scene);
}

void DialogPause::onSound() {
    // With sound on, this stores false, and showSwitches reads that false back for the picture.
    PrefManager::setSoundEnable(!PrefManager::isSoundEnable());
    showSwitches();
}

void DialogPause::onMusic() {
    // Goes through SoundManager, as the music itself must start or stop too. The picture changes
    // only if that call has updated the setting showSwitches reads.
    SoundManager::Instance().setMusicEnabled(!PrefManager::isBgMusiceEnable());
    showSwitches();
}

namespace {

constexpr const char* kButtonType = "DialogPauseButton";

const fz::ComponentRegistration<DialogPause> registration("DialogPause", [](auto& type) {
    Dialog::addFields(type);
    type.field("title", &DialogPause::title)
        .field("sound", &DialogPause::sound)
        .field("music", &DialogPause::music)
        .field("soundOn", &DialogPause::soundOn)
        .field("soundOff", &DialogPause::soundOff)
        .field("musicOn", &DialogPause::musicOn)
        .field("musicOff", &DialogPause::musicOff);
});

const fz::ComponentRegistration<DialogPause::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogPause::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
