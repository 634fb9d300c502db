/*
 * Binds the three dialogs' members, their button components and ButtonShake to the names that
 * templates use. Each dialog takes two steps on one builder: Dialog::addFields puts in the
 * inherited fields, then the chained calls add the dialog's own. The strings are the contract with
 * the data files, so a member can be renamed freely here, but a changed string no longer matches
 * existing templates.
 */
#include "game/ui/ResultDialogsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/ButtonBase.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogPause.h"
#include "game/ui/DialogWin.h"

namespace fizzle {

void registerResultDialogsComponents(fz::ComponentRegistry& registry) {
    auto win = registry.add<DialogWin>("DialogWin");
    // The builder is typed for DialogWin, so the fields of the base class have to be added to it
    // explicitly; without this call a template could set only the ones listed below.
    Dialog::addFields(win);
    win.field("title", &DialogWin::title)
        .field("starCountTxt", &DialogWin::starCountTxt)
        .field("stars", &DialogWin::stars)
        .field("videoBtn", &DialogWin::videoBtn)
        .field("adIcon", &DialogWin::adIcon)
        .field("btnVideo", &DialogWin::btnVideo)
        .field("hand", &DialogWin::hand)
        .field("timeGold", &DialogWin::timeGold)
        .field("manBtn", &DialogWin::manBtn)
        .field("promoteBtn", &DialogWin::promoteBtn)
        .field("retryBtn", &DialogWin::retryBtn)
        .field("nextBtn", &DialogWin::nextBtn)
        .field("levelBtn", &DialogWin::levelBtn)
        .field("manEffects", &DialogWin::manEffects);

    auto fail = registry.add<DialogFail>("DialogFail");
    Dialog::addFields(fail);
    fail.field("title", &DialogFail::title)
        .field("starCountTxt", &DialogFail::starCountTxt)
        .field("adIcon", &DialogFail::adIcon)
        .field("btnVideo", &DialogFail::btnVideo)
        .field("hand", &DialogFail::hand);

    auto pause = registry.add<DialogPause>("DialogPause");
    Dialog::addFields(pause);
    pause.field("title", &DialogPause::title)
        .field("sound", &DialogPause::sound)
        .field("music", &DialogPause::music)
        .field("soundOn", &DialogPause::soundOn)
        .field("soundOff", &DialogPause::soundOff)
        .field("musicOn", &DialogPause::musicOn)
        .field("musicOff", &DialogPause::musicOff);

    // ActionButton is a template over its dialog class, so each dialog needs a button component
    // registered under its own name.
    DialogWin::Button::registerAs(registry, "DialogWinButton");
    DialogFail::Button::registerAs(registry, "DialogFailButton");
    DialogPause::Button::registerAs(registry, "DialogPauseButton");
    registry.add<ButtonShake>("ButtonShake");
}

}  // namespace fizzle
