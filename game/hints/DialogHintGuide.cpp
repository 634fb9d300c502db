/*
 * Turns a tap on the dialog's button into a hint request: the handler table maps the name "onHint"
 * to the method, which closes the dialog and then passes the request to the scene's
 * GameController.
 */
#include "game/hints/DialogHintGuide.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "game/play/GameController.h"

namespace fizzle {

std::span<const DialogHintGuide::Button::Entry> DialogHintGuide::buttonHandlers() {
    // The returned span points into this array, so it must be static to outlive the call.
    static const std::array<Button::Entry, 1> handlers{{{"onHint", &DialogHintGuide::onHint}}};
    return handlers;
}

void DialogHintGuide::onHint() {
    // A second tap while the dialog fades out must not ask twice.
    if (isClosed()) return;
    Close();
    if (auto* game = gameObject().scene().findObjectOfType<GameController>()) {
        game->onHint();
    } else {
        // The dialog is already closed here, so without a controller the tap just dismisses it.
        fz::logError("{}: no level controller to ask for a hint", gameObject().name());
    }
}

namespace {

constexpr const char* kButtonType = "DialogHintGuideButton";

const fz::ComponentRegistration<DialogHintGuide> registration("DialogHintGuide",
                                                              Dialog::addFields<DialogHintGuide>);
const fz::ComponentRegistration<DialogHintGuide::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogHintGuide::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
