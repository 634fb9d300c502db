#pragma once

#include "engine/core/Math.h"

namespace fz {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse) as the current frame sees it. Positions are logical screen pixels,
// origin lower-left, y up.
struct Touch {
    int fingerId = -1;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

// What the OS backends (and the test injection) report, before frame latching.
enum class PointerSource { Mouse, Finger };
enum class PointerAction { Press, Move, Release, Cancel };

struct PointerEvent {
    PointerSource source = PointerSource::Mouse;
    long long id = 0;  // which finger of the source; the mouse is always 0
    PointerAction action = PointerAction::Press;
    Vec2 position;
};

}  // namespace fz
