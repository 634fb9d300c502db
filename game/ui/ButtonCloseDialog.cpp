#include "game/ui/ButtonCloseDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/ui/Dialog.h"

namespace fizzle {

void ButtonCloseDialog::OnClick() {
    if (Dialog::waitsForVideo()) return;
    Dialog* target = dialog ? dialog.get() : gameObject().getComponentInParent<Dialog>();
    if (target) target->Close();
}

namespace {
const fz::ComponentRegistration<ButtonCloseDialog> registration(
    "ButtonCloseDialog", [](auto& type) { type.field("dialog", &ButtonCloseDialog::dialog); });
}  // namespace

}  // namespace fizzle
