/*
 * Makes the dialog framework loadable from JSON: it registers the controller, the base and two
 * special dialogs, and the open and close buttons. Kinds and display policies go through custom
 * readers that take a name or an integer. A value they reject is logged with the file name and
 * leaves the target as it was, so loading goes on with the default.
 */
#include "game/ui/UiGameComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadContext.h"
#include "engine/io/Log.h"
#include "game/ui/ButtonCloseDialog.h"
#include "game/ui/ButtonOpenDialog.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogNoInternet.h"
#include "game/ui/DialogVideoLoading.h"

namespace fizzle {

namespace {

using nlohmann::json;

// A kind by name or value; anything else is logged and leaves `out` as it was.
bool readDialogType(const json& j, DialogType& out, const fz::LoadContext& ctx) {
    if (j.is_number_integer()) {
        auto value = j.get<int32_t>();
        // The range check comes before the cast, so an out-of-range number falls through to the
        // log line, as does an unknown name, a fraction or a value of another JSON type.
        if (value >= 0 && value < kDialogTypeCount) {
            out = static_cast<DialogType>(value);
            return true;
        }
    } else if (j.is_string()) {
        if (auto type = parseDialogType(j.get<std::string>())) {
            out = *type;
            return true;
        }
    }
    fz::logError("{}: '{}' is not a dialog kind", ctx.fileName(), j.dump());
    return false;
}

void readDialogShow(const json& j, DialogShow& out, const fz::LoadContext& ctx) {
    if (j.is_number_integer()) {
        auto value = j.get<int32_t>();
        // OVER_CURRENT is the highest number accepted; a policy placed after it in the enum would
        // be refused by value until this bound moves.
        if (value >= 0 && value <= static_cast<int32_t>(DialogShow::OVER_CURRENT)) {
            out = static_cast<DialogShow>(value);
            return;
        }
    } else if (j.is_string()) {
        if (auto show = parseDialogShow(j.get<std::string>())) {
            out = *show;
            return;
        }
    }
    fz::logError("{}: '{}' is not a dialog display policy", ctx.fileName(), j.dump());
}

// An array indexed by kind (null or "" for none), or an object from kind name to template.
void readBaseDialogs(DialogController& controller, const json& j, fz::LoadContext& ctx) {
    std::vector<fz::TemplateRef>& templates = controller.baseDialogs;
    // Reading replaces the whole list, so even a malformed value leaves it empty and not with its
    // earlier entries.
    templates.clear();
    if (j.is_array()) {
        templates.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // An entry that isn't a string keeps a default TemplateRef, which holds the kind's
            // place so that later indexes still match their kinds.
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
        // The key is wrapped as a JSON string, so "2" is looked up as a name and not as a value. A
        // bad name is logged; a path that isn't a string is skipped silently.
        if (!readDialogType(json(name), type, ctx) || !path.is_string()) continue;
        auto index = static_cast<size_t>(type);
        // Grows only as far as needed, as keys come in any order: kind 3 read first makes four
        // slots, with 0 to 2 left at their defaults until their own keys fill them.
        if (templates.size() <= index) templates.resize(index + 1);
        templates[index].path = path.get<std::string>();
    }
}

}  // namespace

void registerUiGameComponents(fz::ComponentRegistry& registry) {
    registry.add<DialogController>("DialogController").custom("baseDialogs", &readBaseDialogs);

    auto dialog = registry.add<Dialog>("Dialog");
    Dialog::addFields(dialog);
    auto noInternet = registry.add<DialogNoInternet>("DialogNoInternet");
    Dialog::addFields(noInternet);
    auto videoLoading = registry.add<DialogVideoLoading>("DialogVideoLoading");
    Dialog::addFields(videoLoading);

    registry.add<ButtonOpenDialog>("ButtonOpenDialog")
        .custom("dialogType", [](ButtonOpenDialog& b, const json& j,
                                 fz::LoadContext& ctx) { readDialogType(j, b.type, ctx); })
        .custom("showType", [](ButtonOpenDialog& b, const json& j,
                               fz::LoadContext& ctx) { readDialogShow(j, b.showType, ctx); })
        .field("from", &ButtonOpenDialog::from);
    registry.add<ButtonCloseDialog>("ButtonCloseDialog")
        .field("dialog", &ButtonCloseDialog::dialog);
}

}  // namespace fizzle
