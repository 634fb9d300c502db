#pragma once

#include "engine/core/Math.h"

namespace fz {

// Where the logical screen sits inside a window of another shape: scaled to fit, centred,
// with bars on the two free sides. Window coordinates have their origin at the top-left
// corner and y down (as the OS reports them); screen coordinates are the logical screen's.
struct Letterbox {
    float x = 0.0f;  // left edge of the picture, window units
    float y = 0.0f;  // top edge of the picture, window units
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;  // window units per screen pixel

    static Letterbox fit(Vec2 windowSize, Vec2 screenSize);

    Vec2 windowToScreen(Vec2 window, Vec2 screenSize) const;
    Vec2 screenToWindow(Vec2 screen, Vec2 screenSize) const;
};

}  // namespace fz
