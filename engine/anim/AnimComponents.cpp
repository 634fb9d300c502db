/*
 * Tells the component registry how to fill an Animator from scene JSON, with a reader of its own
 * for each of two keys. A controller may be null, a name to load or an inline object; an update
 * mode may be a number or a name. An update mode outside the accepted values throws instead of
 * falling back to a default.
 */
#include "engine/anim/AnimComponents.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace fz {

namespace {

void readController(Animator& animator, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null()) {
        animator.setController(nullptr);
        return;
    }
    std::shared_ptr<const AnimatorController> controller;
    if (value.is_string()) {
        controller = AnimatorController::load(value.get<std::string>());
    } else {
        controller = AnimatorController::fromJson(value, ctx.fileName());
    }
    // A bad controller is logged where it was read; the animator then plays nothing.
    animator.setController(std::move(controller));
}

void readUpdateMode(Animator& animator, const nlohmann::json& value, LoadContext&) {
    if (value.is_number_integer()) {
        int mode = value.get<int>();
        // The cast below does no checking of its own: 0 becomes Normal and 1 UnscaledTime.
        if (mode != 0 && mode != 1) throw std::invalid_argument("updateMode 0 or 1");
        animator.updateMode = static_cast<Animator::UpdateMode>(mode);
        return;
    }
    // This throws for a value that is not a string, so 1.0 or true is refused as well.
    std::string name = value.get<std::string>();
    if (name == "Normal") {
        animator.updateMode = Animator::UpdateMode::Normal;
    } else if (name == "UnscaledTime") {
        animator.updateMode = Animator::UpdateMode::UnscaledTime;
    } else {
        throw std::invalid_argument("updateMode is \"Normal\" or \"UnscaledTime\", not \"" + name +
                                    "\"");
    }
}

}  // namespace

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator")
        .custom("controller", readController)
        .custom("updateMode", readUpdateMode);
}

}  // namespace fz
