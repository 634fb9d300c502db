#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the dialog framework for scene and template files. Kinds and policies are
// written by name or by value.
//   {"type": "DialogController",
//    "baseDialogs": {"pause": "Prefabs/Dialogs/DialogPause", ...}}   (or an array by value)
//   {"type": "Dialog", "anim": {"ref": "panel"}, "hidingAnimation": "Hide", "closeOnBack": true}
//   "DialogNoInternet", "DialogVideoLoading": the fields of "Dialog"
//   {"type": "ButtonOpenDialog", "dialogType": "setting", "showType": "OVER_CURRENT", "from": ""}
//   {"type": "ButtonCloseDialog", "dialog": {"ref": "root"}}       (default: the dialog above)
// Dialog templates need fz::registerAnimComponents and fz::registerUiComponents as well.
void registerUiGameComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
