#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "game/ui/Dialog.h"

namespace fizzle {

// A button whose click runs one of the handlers of a behaviour above it (a dialog, the level
// controller), chosen by name in the template, the way a scene binds a button to a method:
//   {"type": "DialogWinButton", "onClick": "onNext"}
// D lists its handlers in `static std::span<const ActionButton<D>::Entry>
// buttonHandlers()`. Not a ButtonBase, so that the lottery button's rewarded-video button is
// the only ButtonBase on its object.
template <class D>
class ActionButton : public fz::Behaviour {
public:
    using Handler = void (D::*)();
    using Entry = std::pair<std::string_view, Handler>;

    fz::Ref<D> dialog;  // the target; the nearest D above the button when left empty
    Handler handler = nullptr;

    void start() override {
        auto* button = getComponent<fz::Button>();
        if (!button) return;
        button_ = button;
        listener_ = button->onClick.add([this] { click(); });
    }
    void onDestroy() override {
        if (fz::Button* button = button_.get()) button->onClick.remove(listener_);
    }

    // What a click does; also the entry point for code and tests. Nothing while a rewarded
    // video's result is due (see Dialog::waitsForVideo).
    void click() {
        if (Dialog::waitsForVideo()) return;
        D* target = dialog ? dialog.get() : gameObject().template getComponentInParent<D>();
        if (target && handler) (target->*handler)();
    }

    // Registers the fields "dialog" and "onClick"; `typeName`, the name the button is
    // registered by, is what a bad handler name is logged against.
    static void addFields(fz::ComponentRegistry::Builder<ActionButton>& builder,
                          const std::string& typeName) {
        builder.field("dialog", &ActionButton::dialog)
            .custom("onClick", [typeName](ActionButton& b, const nlohmann::json& j,
                                          fz::LoadContext& ctx) {
                std::string name = j.get<std::string>();
                for (const auto& [handlerName, handler] : D::buttonHandlers()) {
                    if (handlerName != name) continue;
                    b.handler = handler;
                    return;
                }
                fz::logError("{}: '{}' is no click handler of {}", ctx.fileName(), name, typeName);
            });
    }

private:
    fz::Ref<fz::Button> button_;
    fz::ClickEvent::Id listener_ = 0;
};

}  // namespace fizzle
