#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Object.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class Image;
class Sprite;
class Text;
}  // namespace fz

namespace fizzle {

// The settings dialog (kind setting): the sound and music switches, the language button, the
// way back to the privacy-consent screen, and a hidden developer test mode: the tenth tap on
// its control (the title ribbon in the shipped template) in one opening switches hint editing
// and recording on and adds 1000 coins; every further tap adds 1000 more.
class DialogSetting : public Dialog {
public:
    using SpritePtr = std::shared_ptr<const fz::Sprite>;

    static constexpr int kTestModeTaps = 10;
    static constexpr int kTestModeCoins = 1000;

    // Template settings.
    fz::Ref<fz::Image> sound;
    fz::Ref<fz::Image> music;
    SpritePtr soundOn;
    SpritePtr soundOff;
    SpritePtr musicOn;
    SpritePtr musicOff;
    fz::Ref<fz::Text> language;  // the current language's name

    int32_t testModeCount = 0;  // taps on the test-mode control in this opening

    using Button = ActionButton<DialogSetting>;
    // onSound, onMusic, onChangeLanguage, onPrivacyPolicy, openTestMode.
    static std::span<const Button::Entry> buttonHandlers();

    void start() override;

    void onSound();
    // Also starts or stops the background music at once.
    void onMusic();
    // The next language; every localized text on screen follows by itself.
    void onChangeLanguage();
    // Asks for consent again: stores the flag, closes, and goes to the consent screen.
    void onPrivacyPolicy();
    void openTestMode();

private:
    void showSwitches();
    void showLanguage();
};

}  // namespace fizzle
