#include "game/ui/ButtonCloseDialog.h"

#include "engine/core/GameObject.h"
#include "game/ui/Dialog.h"

namespace fizzle {

void ButtonCloseDialog::OnClick() {
    Dialog* target = dialog ? dialog.get() : gameObject().getComponentInParent<Dialog>();
    if (target) target->Close();
}

}  // namespace fizzle
