#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/platform/window/Screen.h"

namespace fz {
class RectTransform;
}

namespace fizzle {

// Fits its UI panel to the screen's safe area (the part not covered by notches and cut-outs):
// the panel's anchors become the safe area's share of the screen, so it covers exactly that
// area whatever its parent's size, while its own offsets stay as the template sets them.
// Applied on enable and again in the frame the safe area changes (a rotation, a new notch).
class UIAdapter : public fz::Behaviour {
public:
    fz::Ref<fz::RectTransform> panel;  // the panel's own rectangle, taken on enable
    fz::ScreenRect safeArea;           // the safe area last applied, in screen pixels
    fz::ScreenRect lastSafeArea;       // the safe area read this frame

    void onEnable() override;
    void update() override;

    // Sets the panel's anchors to the safe area r of the current screen.
    void ApplySafeArea(fz::ScreenRect r);
};

}  // namespace fizzle
