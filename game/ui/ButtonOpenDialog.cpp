#include "game/ui/ButtonOpenDialog.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/ui/DialogController.h"

namespace fizzle {

void ButtonOpenDialog::OnClick() {
    DialogController* controller = DialogController::instance.get();
    if (!controller) {
        fz::logError("{}: no dialog controller to open {}", gameObject().name(),
                     dialogTypeName(type));
        return;
    }
    controller->ShowDialog(controller->GetDialog(type, from), showType);
}

}  // namespace fizzle
