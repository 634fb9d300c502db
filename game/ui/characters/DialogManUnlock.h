#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/anim/Coroutine.h"
#include "engine/core/Object.h"
#include "game/characters/ManConfig.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace fz

namespace fizzle {

// The new-character dialog (kind manUnlock) that every unlock opens: the hero dressed as the
// new character, use now or later; after an automatic unlock it first presents the next
// character of the same kind with a bar filling toward it, then brings the buttons in.
class DialogManUnlock : public Dialog {
public:
    static constexpr int32_t FROM_OTHER = 0;
    static constexpr int32_t FROM_LEVEL = 1;
    static constexpr int32_t FROM_VIDEO = 2;

    // The reveal of the next-character block, in seconds of real time.
    static constexpr float kNextManDelay = 1.5f;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopTime = 0.12f;
    static constexpr float kSettleTime = 0.083f;
    static constexpr float kBeforeFill = 0.3f;
    static constexpr float kAfterFill = 0.5f;

    // The character to announce; every opener sets it before opening the dialog.
    static inline std::string unlockManID;

    // Sets unlockManID and opens the dialog over the current one; null without a controller
    // or template (logged there).
    static DialogManUnlock* show(std::string_view manID);

    // Dresses every sprite of obj's descendants as character manID (each sprite is named
    // after its skin key) and lifts them above a canvas at baseOrder. Meant once per fresh
    // figure: each call raises the orders again.
    static void redeal(fz::GameObject* obj, int32_t baseOrder, std::string_view manID);

    // Template settings.
    fz::Ref<fz::GameObject> man;
    fz::Ref<fz::GameObject> useNowBtn;
    fz::Ref<fz::GameObject> latterBtn;
    fz::Ref<fz::GameObject> levelDesc;
    fz::Ref<fz::GameObject> videoDesc;
    fz::Ref<fz::Text> levelDescTxt;
    fz::Ref<fz::Text> videoDescTxt;
    fz::Ref<fz::Image> levelProgressImg;
    fz::Ref<fz::Image> videoProgressImg;
    fz::Ref<fz::Text> levelProgressTxt;
    fz::Ref<fz::Text> videoProgressTxt;
    fz::Ref<fz::Image> levelManShortCut;
    fz::Ref<fz::Image> videoManShortCut;
    // Without a next-character block to show the panel is this much shorter (px).
    fz::Ref<fz::RectTransform> panelRect;
    float compactBy = 0.0f;

    int32_t baseOrder = 0;                     // the canvas's sorting order, read on start
    int32_t unlockFrom = FROM_OTHER;           // set by ManUnlockTipManager
    std::shared_ptr<const ManConfig> nextMan;  // set by ManUnlockTipManager; null: the last

    using Button = ActionButton<DialogManUnlock>;
    static std::span<const Button::Entry> buttonHandlers();  // onUseNow

    void start() override;

    // Selects the announced character, then closes.
    void onUseNow();
    void setNextManValue();

    // The next-character block has shown its buttons (or there was none to show).
    bool buttonsShown() const { return buttonsShown_; }
    bool isSettled() const override { return Dialog::isSettled() && buttonsShown_; }

private:
    struct NextBlock {
        fz::GameObject* block;
        fz::Text* desc;
        fz::Text* progressTxt;
        fz::Image* progressImg;
        fz::Image* shortCut;
        const char* descKey;
        int count;
    };
    fz::Routine setNextManLevelValue();
    fz::Routine setNextManVideoValue();
    fz::Routine revealNext(NextBlock next);

    bool buttonsShown_ = true;
};

}  // namespace fizzle
