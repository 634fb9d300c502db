#include "game/play/devices/TimeDismissAppear.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace fizzle {

void TimeDismissAppear::onClick() {
    gameObject().setActive(false);
    comeBack_.cancel();
    // Owned by this behaviour: hiding its object does not stop the call, destroying it does.
    comeBack_ =
        fz::Timer::delay(disAppearTime, [this] { gameObject().setActive(true); }, {.owner = this});
}

namespace {
const fz::ComponentRegistration<TimeDismissAppear> registration(
    "TimeDismissAppear",
    [](auto& type) { type.field("disAppearTime", &TimeDismissAppear::disAppearTime); });
}  // namespace

}  // namespace fizzle
