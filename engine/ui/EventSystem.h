#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandlers.h"

namespace fz {

class Behaviour;
class GameObject;
class Graphic;

// The primary pointer of one frame, in screen pixels.
struct PointerSample {
    Vec2 position;
    bool present = false;  // pressed now, or released this frame
    bool down = false;     // went down this frame
    bool held = false;     // down now
    bool up = false;       // went up this frame
};

// Routes the primary pointer to the UI each frame, right after input: presses, drags
// and clicks go to the topmost raycast target under the pointer (the canvas with the
// highest sorting order first, then the widget drawn last). Taps that hit a widget do
// not reach the world: the level's input asks isPointerOverUI() first.
class EventSystem : public System {
public:
    // Just after the input system.
    int order() const override { return kOrder; }
    static constexpr int kOrder = -900;

    void beginFrame() override;

    // Whether this frame's pointer is over a raycast target: while it is pressed and on
    // the frame it is released (a finger lifted earlier is nowhere). The running
    // engine's event system; false when there is none (a scene without widgets).
    static bool isPointerOverUI();
    static bool isPointerOverGameObject() { return isPointerOverUI(); }
    static EventSystem* current();

    // The topmost raycast target at a screen point, or null.
    Graphic* raycast(Vec2 screenPoint) const;
    // Every raycast target at the point, topmost first.
    std::vector<Graphic*> raycastAll(Vec2 screenPoint) const;

    bool pointerOverUI() const { return overUI_; }
    // The object of the topmost target under the pointer this frame.
    GameObject* hoveredObject() const { return hovered_.get(); }
    // The press handler holding the current press, if any.
    Behaviour* pressedHandler() const { return pressed_.get(); }
    bool dragging() const { return dragging_; }

    // Runs one frame of routing for a pointer sample (beginFrame reads the input).
    void process(const PointerSample& pointer);

    // Pixels the pointer must move before a press becomes a drag.
    float dragThreshold = 10.0f;

private:
    void press(const PointerSample& pointer);
    void move(const PointerSample& pointer);
    void release(const PointerSample& pointer);
    PointerEventData event(const PointerSample& pointer) const;

    bool overUI_ = false;
    Ref<GameObject> hovered_;
    Ref<Behaviour> pressed_;
    Ref<Behaviour> dragTarget_;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
};

}  // namespace fz
