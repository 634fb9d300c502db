#pragma once

#include "engine/core/Math.h"

namespace fz {

class GameObject;

// One pointer interaction as the UI sees it, in screen pixels.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                 // since the previous frame
    GameObject* hit = nullptr;  // the object of the topmost raycast target under the pointer
};

// Mixed into a Behaviour that reacts to presses. A press goes to the first handler on
// the hit object or its ancestors; the click follows on a release over that same
// handler, unless the press turned into a drag.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void onPointerDown(const PointerEventData& /*event*/) {}
    virtual void onPointerUp(const PointerEventData& /*event*/) {}
    virtual void onPointerClick(const PointerEventData& /*event*/) {}
};

// Mixed into a Behaviour that follows drags. A drag goes to the first handler on the
// pressed object or its ancestors once the pointer has moved past the drag threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& /*event*/) {}
    virtual void onDrag(const PointerEventData& /*event*/) {}
    virtual void onEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace fz
