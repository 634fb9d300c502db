#pragma once

#include "engine/core/Math.h"

namespace fz {

// A rectangle in screen pixels: x, y is its lower-left corner.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    constexpr bool operator==(const ScreenRect&) const = default;
};

// The screen game code sees: a portrait logical screen of the reference size whatever the
// window, in pixels with the origin at the lower-left corner and y up. The window maps it onto
// its real pixels (letterboxed), so input, cameras and canvases never see the window's size.
class Screen {
public:
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;

    static float width() { return width_; }
    static float height() { return height_; }
    static Vec2 size() { return {width_, height_}; }
    // The part of the screen not covered by notches and cut-outs; the whole screen on desktop.
    static ScreenRect safeArea() {
        return safeArea_.width > 0.0f ? safeArea_ : ScreenRect{0, 0, width_, height_};
    }

    // Set by the window backend, or by tests that play a device with a cut-out.
    static void setSize(Vec2 size);
    static void setSafeArea(ScreenRect area) { safeArea_ = area; }
    // Back to the reference screen without a cut-out.
    static void reset();

private:
    static inline float width_ = kReferenceWidth;
    static inline float height_ = kReferenceHeight;
    static inline ScreenRect safeArea_{};
};

}  // namespace fz
