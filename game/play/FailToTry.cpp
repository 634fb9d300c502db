/*
 * Runs one coroutine that writes the falling digits into the label and then has the scene's
 * GameController restart the level.
 */
#include "game/play/FailToTry.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/play/GameController.h"

namespace fizzle {

void FailToTry::start() {
    fz::startCoroutine(*this, countdown());
}

fz::Routine FailToTry::countdown() {
    for (int digit = kCountFrom; digit > 0; --digit) {
        if (fz::Text* label = txt.get()) label->setText(std::to_string(digit));
        // The wait follows the digit, so 1 also stays up for a full step: three waits, 3 s before
        // the restart.
        co_await fz::WaitForSeconds{kStepSeconds};
    }
    if (GameController* controller = gameObject().scene().findObjectOfType<GameController>()) {
        controller->onReset();
    }
}

namespace {
const fz::ComponentRegistration<FailToTry> registration("FailToTry", [](auto& type) {
    type.field("txt", &FailToTry::txt);
});
}  // namespace

}  // namespace fizzle
