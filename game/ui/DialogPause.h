#pragma once

#include <memory>
#include <span>

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"
#include "game/ui/ActionButton.h"

namespace fz {
class Image;
class Sprite;
class Text;
}  // namespace fz

namespace fizzle {

// The pause dialog (kind pause): holds the level still while it is open, shows the level's
// number, and offers resume, restart, the level list, home, and the sound and music switches,
// which store the player's choice and show it at once.
class DialogPause : public Dialog {
public:
    using SpritePtr = std::shared_ptr<const fz::Sprite>;

    // Template settings.
    fz::Ref<fz::Text> title;  // "LEVEL_dialog_title" with the level's number
    fz::Ref<fz::Image> sound;
    fz::Ref<fz::Image> music;
    SpritePtr soundOn;
    SpritePtr soundOff;
    SpritePtr musicOn;
    SpritePtr musicOff;

    using Button = ActionButton<DialogPause>;
    // onResume, onRestart, onLevel, onHome, onSound, onMusic.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;

    // Gives the level back, with the time scale it had.
    void onResume();
    // The same level from its start.
    void onRestart();
    void onLevel();
    void onHome();
    void onSound();
    // Also starts or stops the background music.
    void onMusic();

private:
    // Leaving the scene: no hide clip in a scene about to go.
    void leaveFor(const char* scene);
    void showSwitches();
};

}  // namespace fizzle
