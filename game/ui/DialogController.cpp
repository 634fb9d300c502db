#include "game/ui/DialogController.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "game/ui/DialogFieldReaders.h"

namespace fizzle {

namespace {
constexpr int kOverCurrentOrderStep = 20;
}

void DialogController::awake() {
    instance = this;
}

void DialogController::onDestroy() {
    // Another controller may have taken over `instance` in its awake by now; clearing it then
    // would cut off the live one.
    if (instance == this) instance.reset();
}

bool DialogController::canShow(DialogType type) const {
    auto index = static_cast<int32_t>(type);
    // The bounds are tested before the index is used: with three entries, kind 3 can't be shown,
    // and neither can a kind whose path is empty.
    return index >= 0 && static_cast<size_t>(index) < baseDialogs.size() &&
           !baseDialogs[static_cast<size_t>(index)].empty();
}

bool DialogController::canShowNow(DialogType type) {
    DialogController* controller = instance.get();
    return controller && controller->canShow(type);
}

Dialog* DialogController::GetDialog(DialogType type, std::string_view from) {
    auto index = static_cast<int32_t>(type);
    if (!canShow(type)) {
        fz::logError("{}: no dialog template for kind {} ({}); nothing is shown",
                     gameObject().name(), dialogTypeName(type), index);
        return nullptr;
    }
    const std::string& path = baseDialogs[static_cast<size_t>(index)].path;
    fz::Scene& scene = gameObject().scene();
    Dialog* dialog = nullptr;
    {
        // The copy's awake waits for this scope, so it already sees its kind and caller.
        fz::Scene::BuildScope scope(scene);
        fz::GameObject* object = fz::SceneLoader::instantiate(scene, path, transform().position(),
                                                              transform().rotation(), nullptr);
        if (!object) return nullptr;  // the loader has logged why
        dialog = object->getComponent<Dialog>();
        if (!dialog) {
            fz::logError("{}: template '{}' for dialog {} has no Dialog on its root",
                         gameObject().name(), path, dialogTypeName(type));
            // Nothing else holds this copy, so it would stay in the scene.
            scene.destroy(object);
            return nullptr;
        }
        dialog->dialogType = type;
        dialog->from = std::string(from);
    }
    return dialog;
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog) return;
    dropDeadDialogs();
    if (Dialog* top = current.get(); top && top != dialog) {
        if (dialog->dialogType == DialogType::shop && top->dialogType == DialogType::shop) {
            destroyUnshown(*dialog);
            return;
        }
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                destroyUnshown(*dialog);
                return;
            case DialogShow::REPLACE_CURRENT:
                dialog->setSortingOrder(top->sortingOrder());
                // Pops it, and may bring back the one below for a moment.
                top->Close();
                break;
            case DialogShow::STACK:
                top->Hide();
                break;
            case DialogShow::OVER_CURRENT:
                dialog->setSortingOrder(top->sortingOrder() + kOverCurrentOrderStep);
                break;
            case DialogShow::SHOW_PREVIOUS:
                break;
        }
    }
    current = dialog;
    if (option != DialogShow::SHOW_PREVIOUS) {
        fz::Ref<DialogController> self(this);
        dialog->onDialogClosed.add([self](Dialog& closed) {
            if (DialogController* controller = self.get()) controller->OnOneDialogClosed(closed);
        });
        dialogs.emplace_back(dialog);
    }
    coverAllButCurrent();
    dialog->Show();
}

void DialogController::ShowDialog(DialogType type, DialogShow option, std::string_view from) {
    ShowDialog(GetDialog(type, from), option);
}

void DialogController::ShowDialog(int type) {
    // A number that is no valid kind fails the range test in canShow, so GetDialog logs it and
    // nothing is shown.
    ShowDialog(static_cast<DialogType>(type), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

bool DialogController::IsDialogShowing(DialogType type) const {
    Dialog* top = current.get();
    return top && top->dialogType == type;
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* top = current.get()) top->Close();
}

void DialogController::CloseDialog(DialogType type) {
    // Looks at the top only; a dialog of this kind further down stays open.
    if (IsDialogShowing(type)) current->Close();
}

void DialogController::OnOneDialogClosed(Dialog& dialog) {
    if (current.get() != &dialog) return;
    current.reset();
    // The closed dialog is the top one unless a caller brought back another by hand.
    auto it = std::find(dialogs.rbegin(), dialogs.rend(), &dialog);
    if (it != dialogs.rend()) dialogs.erase(std::next(it).base());
    dropDeadDialogs();
    if (dialogs.empty()) return;
    Dialog* below = dialogs.back().get();
    if (dialog.dialogType == DialogType::Loading) {
        current = below;
        coverAllButCurrent();
    } else {
        ShowDialog(below, DialogShow::SHOW_PREVIOUS);
    }
}

bool DialogController::isAnyDialogShowing() {
    DialogController* controller = instance.get();
    return controller && controller->IsDialogShowing();
}

void DialogController::destroyUnshown(Dialog& dialog) {
    // GetDialog has already built the copy, so refusing it means removing it; the caller's pointer
    // must not be used afterwards.
    dialog.gameObject().scene().destroy(&dialog.gameObject());
}

void DialogController::dropDeadDialogs() {
    std::erase_if(dialogs, [](const fz::Ref<Dialog>& d) { return !d; });
}

void DialogController::coverAllButCurrent() {
    Dialog* top = current.get();
    for (const auto& open : dialogs) {
        if (Dialog* dialog = open.get()) dialog->setCovered(dialog != top);
    }
}

namespace {

using nlohmann::json;

// An array indexed by kind (null or "" for none), or an object from kind name to template.
void readBaseDialogs(DialogController& controller, const json& j, fz::LoadContext& ctx) {
    std::vector<fz::TemplateRef>& templates = controller.baseDialogs;
    templates.clear();
    if (j.is_array()) {
        // Entries that aren't strings keep an empty path, which canShow takes as no template.
        templates.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_string()) templates[i].path = j[i].get<std::string>();
        }
        return;
    }
    if (!j.is_object()) {
        fz::logError("{}: baseDialogs must be an array or an object", ctx.fileName());
        return;
    }
    for (const auto& [name, path] : j.items()) {
        DialogType type{};
        if (!readDialogType(json(name), type, ctx) || !path.is_string()) continue;
        auto index = static_cast<size_t>(type);
        // Only ever grows, so the names may come in any order: kind 2 makes three entries, and
        // kind 0 then fills the first while 1 stays empty.
        if (templates.size() <= index) templates.resize(index + 1);
        templates[index].path = path.get<std::string>();
    }
}

const fz::ComponentRegistration<DialogController> registration("DialogController", [](auto& type) {
    type.custom("baseDialogs", &readBaseDialogs);
});

}  // namespace

}  // namespace fizzle
