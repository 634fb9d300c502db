#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/play/ClickDismiss.h"

namespace fizzle {

// The player's second verb: a press on an object tagged "clickable_movable" picks it up, and
// while the pointer is held the object slides to the point of its MoveTrail nearest to the
// pointer (less where on the object it was pressed). A release after a drag of more than 0.5 units
// leaves it there; a release without one removes it as a tap would (hidden, with the effect, told
// to onDismiss). Presses over a UI widget or under an open dialog are ignored. During a hint replay
// only the object of the drag step on show can be picked up, and nothing is removed. One per level
// scene with such objects.
class ClickAndMove : public fz::Behaviour {
public:
    // Farther than this from where it was picked up (world units), the object was dragged.
    static constexpr float kDragDistance = 0.5f;
    // A foot of the perpendicular within this much (world units) of the track is on it.
    static constexpr float kOnTrackTolerance = 0.1f;

    // Scene settings.
    fz::TemplateRef particles;  // spawned where an object is removed

    DismissEvent onDismiss;

    // The press in progress.
    fz::Ref<fz::GameObject> downObj;  // under the pointer at the press; null when it missed
    fz::Vec2 downPos;                 // its position then
    bool move = false;                // dragged beyond kDragDistance during this press
    // The track's ends, read at the press (start and end would hide the behaviour's start()).
    fz::Vec2 trackStart, trackEnd;

    void start() override;
    void update() override;

    // The movable object under the pointer, or null.
    static fz::GameObject* getPointerObj();
    // The point of the segment nearest to `point`.
    static fz::Vec2 Point2LinePoint(fz::Vec2 point, fz::Vec2 linePoint1, fz::Vec2 linePoint2);

private:
    void press();
    void drag(fz::GameObject& object);
    void release(fz::GameObject& object);

    fz::Ref<HintReplay> hintReplay_;  // found on start
    float pressTime_ = 0.0f;          // scaled seconds since the level loaded, at the press
    // Where on the object the finger pressed: the object keeps it under the finger instead of
    // jumping its centre there (world units).
    fz::Vec2 grabOffset_;
};

}  // namespace fizzle
