/*
 * Changes the shared screen size; a size not positive in both directions is ignored.
 */
#include "engine/platform/window/Screen.h"

namespace fz {

void Screen::setSize(Vec2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    width_ = size.x;
    height_ = size.y;
}

void Screen::reset() {
    width_ = kReferenceWidth;
    height_ = kReferenceHeight;
    safeArea_ = {};
}

}  // namespace fz
