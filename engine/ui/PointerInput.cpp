/*
 * Samples mouse button 0 and the cursor position together; presence is derived from the button's
 * states, so a hovering pointer reads absent.
 */
#include "engine/ui/PointerInput.h"

#include "engine/platform/input/Input.h"

namespace fz {

PointerSample readPrimaryPointer() {
    PointerSample sample;
    sample.position = Input::mousePosition();
    sample.down = Input::getMouseButtonDown(0);
    sample.held = Input::getMouseButton(0);
    sample.up = Input::getMouseButtonUp(0);
    sample.present = sample.down || sample.held || sample.up;
    return sample;
}

}  // namespace fz
