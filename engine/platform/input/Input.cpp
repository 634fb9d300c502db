/*
 * Gives game code static access to the InputSystem of the current engine. The reading methods go
 * through state, which only looks the system up, and they answer zero, false or empty when there
 * is none. The inject methods go through system, which may create it, and do nothing without an
 * engine. What they send is queued and shows up after the system's next beginFrame.
 */
#include "engine/platform/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/platform/input/InputSystem.h"

namespace fz {

InputSystem* Input::system() {
    return Engine::exists() ? &Engine::current().system<InputSystem>() : nullptr;
}

namespace {

// Reading never makes the system: without one nothing has happened yet.
const InputSystem* state() {
    return Engine::exists() ? Engine::current().findSystem<InputSystem>() : nullptr;
}

}  // namespace

int Input::touchCount() {
    const InputSystem* s = state();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::getTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        logError("Input::getTouch({}) with {} touches", index, touchCount());
        return {};
    }
    // state() is not null here: without a system touchCount is 0, and every index was turned away
    // above.
    return state()->touches()[static_cast<size_t>(index)];
}

std::span<const Touch> Input::touches() {
    const InputSystem* s = state();
    // The span views the system's own vector, which beginFrame clears and refills, so it must not
    // be kept beyond the frame.
    return s ? std::span<const Touch>(s->touches()) : std::span<const Touch>();
}

bool Input::getMouseButtonDown(int button) {
    const InputSystem* s = state();
    return button == 0 && s && s->primaryDown();
}

bool Input::getMouseButton(int button) {
    const InputSystem* s = state();
    return button == 0 && s && s->primaryHeld();
}

bool Input::getMouseButtonUp(int button) {
    const InputSystem* s = state();
    return button == 0 && s && s->primaryUp();
}

Vec2 Input::mousePosition() {
    const InputSystem* s = state();
    return s ? s->pointerPosition() : Vec2{};
}

bool Input::backKeyDown() {
    const InputSystem* s = state();
    return s && s->backKeyDown();
}

float Input::getAxis(std::string_view name) {
    const InputSystem* s = state();
    return s ? s->axis(name) : 0.0f;
}

void Input::injectTap(Vec2 screenPoint) {
    // Both events can be queued at once: for a pointer that is not down, latch takes just the
    // press in one frame and leaves the release for the next.
    injectPointer(TouchPhase::Began, screenPoint);
    injectPointer(TouchPhase::Ended, screenPoint);
}

void Input::injectPointer(TouchPhase phase, Vec2 screenPoint) {
    InputSystem* s = system();
    if (!s) return;
    // Each injected event uses the mouse with id 0, so successive calls feed the same track and a
    // Moved continues an earlier Began.
    PointerEvent event{PointerSource::Mouse, 0, PointerAction::Move, screenPoint};
    switch (phase) {
        case TouchPhase::Began:
            event.action = PointerAction::Press;
            break;
        case TouchPhase::Moved:
            event.action = PointerAction::Move;
            break;
        case TouchPhase::Stationary:
            return;
        case TouchPhase::Ended:
            event.action = PointerAction::Release;
            break;
        case TouchPhase::Canceled:
            // latch keeps the last known position on a cancel, so screenPoint has no effect here.
            event.action = PointerAction::Cancel;
            break;
    }
    s->push(event);
}

void Input::injectBackKey() {
    if (InputSystem* s = system()) s->pushBackKey();
}

void Input::injectAxis(std::string name, float value) {
    // The value lasts until it is set again or cancelAll zeroes it, so a test must inject 0 to let
    // go of the axis.
    if (InputSystem* s = system()) s->setAxis(std::move(name), value);
}

}  // namespace fz
