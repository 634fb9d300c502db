/*
 * Fits a logical screen into a window and converts points both ways, flipping y because the two
 * count it from opposite edges.
 */
#include "engine/platform/window/Letterbox.h"

#include <algorithm>

namespace fz {

Letterbox Letterbox::fit(Vec2 windowSize, Vec2 screenSize) {
    Letterbox box;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || windowSize.x <= 0.0f ||
        windowSize.y <= 0.0f) {
        return box;
    }
    // The tighter side decides: a 400x400 screen in a 1000x500 window gets scale 1.25, a 500x500
    // picture and x = 250.
    box.scale = std::min(windowSize.x / screenSize.x, windowSize.y / screenSize.y);
    box.width = screenSize.x * box.scale;
    box.height = screenSize.y * box.scale;
    box.x = (windowSize.x - box.width) * 0.5f;
    box.y = (windowSize.y - box.height) * 0.5f;
    return box;
}

Vec2 Letterbox::windowToScreen(Vec2 window, Vec2 screenSize) const {
    if (scale <= 0.0f) return {};
    // Points on the bars are not clamped and land outside the screen.
    return {(window.x - x) / scale, screenSize.y - (window.y - y) / scale};
}

Vec2 Letterbox::screenToWindow(Vec2 screen, Vec2 screenSize) const {
    return {x + screen.x * scale, y + (screenSize.y - screen.y) * scale};
}

}  // namespace fz
