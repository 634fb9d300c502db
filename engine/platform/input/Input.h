#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/input/Touch.h"

namespace fz {

class InputSystem;

// The input of the current frame, read by game code. Positions are logical screen pixels
// (origin lower-left, y up). The mouse is one finger (fingerId 0); mouse button 0 follows the
// primary pointer, so on a phone it is the first finger down. A "down" or "up" is true for
// exactly one frame: the one after the event arrived.
class Input {
public:
    static int touchCount();
    // Out of range gives a Touch with fingerId -1 (and one log line).
    static Touch getTouch(int index);
    static std::span<const Touch> touches();

    // Only button 0 (the primary pointer) exists; others read false.
    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();

    // Escape on a keyboard, the back button on a phone.
    static bool backKeyDown();
    // A named axis from -1 to 1: "Horizontal" is left/right (arrow keys or A/D). 0 on a phone
    // and for names nothing sets.
    static float getAxis(std::string_view name);

    // For tests and the scripted-tap tool: the same events a mouse would send, latched the same
    // way. A tap is a press and a release: Began in the next frame, Ended in the one after.
    static void injectTap(Vec2 screenPoint);
    // Began presses, Moved drags, Ended releases, Canceled cancels; Stationary sends nothing
    // (a held pointer that does not move is stationary by itself).
    static void injectPointer(TouchPhase phase, Vec2 screenPoint);
    static void injectBackKey();
    static void injectAxis(std::string name, float value);

    // The current engine's input state, made on first use; null without an engine.
    static InputSystem* system();
};

}  // namespace fz
