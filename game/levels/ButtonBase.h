#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"

namespace fz {
class Button;
}

namespace fizzle {

// The base of the game's buttons: on start, a click of the Button on its object runs
// OnClick of the actual class.
class ButtonBase : public fz::Behaviour {
public:
    void start() override;
    void onDestroy() override;
    // The button's action; subclasses override it.
    virtual void OnClick() {}
    // What a click on the button does; also the entry point for code and tests.
    void click() { OnClick(); }

private:
    fz::Ref<fz::Button> button_;
    fz::ClickEvent::Id clickListener_ = 0;
};

}  // namespace fizzle
