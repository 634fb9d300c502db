#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

namespace fizzle {

// The dialogs of one scene: makes each kind from its template on demand and keeps the
// open ones on a stack whose top is the current dialog. Every scene that shows dialogs
// has one; callers reach it through `instance`.
class DialogController : public fz::Behaviour {
public:
    // The controller created last; null once it is gone.
    static inline fz::Ref<DialogController> instance;

    // Scene setting: the template of each kind, at the kind's value. Kinds the scene never
    // shows may be left out or empty. Scene files give an array by value, or an object from
    // kind name to template: {"pause": "Prefabs/Dialogs/DialogPause"}.
    std::vector<fz::TemplateRef> baseDialogs;

    fz::Ref<Dialog> current;               // the dialog on top, or none
    std::vector<fz::Ref<Dialog>> dialogs;  // the open dialogs, the current one last

    void awake() override;
    void onDestroy() override;

    // A new copy of the kind's template, not yet shown, with `dialogType` and `from` set
    // before its awake runs. Null, logged, when the kind has no template here.
    Dialog* GetDialog(DialogType type, std::string_view from = {});
    // The same, as the kind's concrete class (null if the template carries another).
    template <class T>
    T* GetDialogAs(DialogType type, std::string_view from = {}) {
        return dynamic_cast<T*>(GetDialog(type, from));
    }

    // Applies the policy to the current dialog and shows this one. Null does nothing.
    void ShowDialog(Dialog* dialog, DialogShow option);
    void ShowDialog(DialogType type, DialogShow option, std::string_view from = {});
    // GetDialog(type) shown with DONT_SHOW_IF_OTHERS_SHOWING: what scene buttons call.
    void ShowDialog(int type);

    // The kind has a template here, so GetDialog can make it. A button whose dialog cannot
    // open is hidden rather than left dead.
    bool canShow(DialogType type) const;
    // The same for the live controller; false without one.
    static bool canShowNow(DialogType type);

    bool IsDialogShowing() const { return current.get() != nullptr; }
    bool IsDialogShowing(DialogType type) const;
    bool isTopDialog(DialogType type) const { return IsDialogShowing(type); }

    void CloseCurrentDialog();
    // Only when the current dialog is of that kind; one lower in the stack stays open.
    void CloseDialog(DialogType type);

    // Attached to every pushed dialog's onDialogClosed: pops it and brings back the one
    // below (without showing it again when the closed one was a Loading dialog).
    void OnOneDialogClosed(Dialog& dialog);

    // Whether the live controller has a dialog open; false without one.
    static bool isAnyDialogShowing();

private:
    void destroyUnshown(Dialog& dialog);
    void dropDeadDialogs();
    // Every open dialog but the current one has another over it.
    void coverAllButCurrent();
};

}  // namespace fizzle
