#include "game/ui/ButtonOpenDialog.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/io/Excerpt.h"
#include "engine/io/Log.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogFieldReaders.h"

namespace fizzle {

void ButtonOpenDialog::start() {
    ButtonBase::start();
    if (!DialogController::canShowNow(type)) gameObject().setActive(false);
}

void ButtonOpenDialog::OnClick() {
    if (Dialog::waitsForVideo()) return;
    DialogController* controller = DialogController::instance.get();
    if (!controller) {
        fz::logError("{}: no dialog controller to open {}", gameObject().name(),
                     dialogTypeName(type));
        return;
    }
    controller->ShowDialog(controller->GetDialog(type, from), showType);
}

namespace {

using nlohmann::json;

// A policy by name or value; anything else is logged and leaves `out` as it was.
void readDialogShow(const json& j, DialogShow& out, const fz::LoadContext& ctx) {
    if (j.is_number_integer()) {
        auto value = j.get<int32_t>();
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
    fz::logError("{}: '{}' is not a dialog display policy", ctx.fileName(), fz::excerpt(j));
}

const fz::ComponentRegistration<ButtonOpenDialog> registration("ButtonOpenDialog", [](auto& type) {
    type.custom("dialogType", [](ButtonOpenDialog& b, const json& j,
                                 fz::LoadContext& ctx) { readDialogType(j, b.type, ctx); })
        .custom("showType", [](ButtonOpenDialog& b, const json& j,
                               fz::LoadContext& ctx) { readDialogShow(j, b.showType, ctx); })
        .field("from", &ButtonOpenDialog::from);
});

}  // namespace

}  // namespace fizzle
