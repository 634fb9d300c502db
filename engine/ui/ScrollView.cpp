/*
 * Slides the content by writing its anchoredPosition. Drag events place it straight from the
 * pointer, while lateUpdate springs or coasts it when no drag is on and measures its speed during
 * one, so that a release can carry on from there. Both rely on offsetAfter() to tell how far the
 * content has left the view. Positions and speeds are in viewport units, converted only in
 * contentY() and setContentY().
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFieldReaders.h"

namespace fz {

namespace {

// Overshoot smaller than this counts as none, so rounding does not keep the spring running.
constexpr float kOffsetTolerance = 0.001f;
// Viewport units per second; slower movement is cut to zero, since the decay alone would never
// reach it.
constexpr float kRestingSpeed = 1.0f;

// A critically damped spring towards target that arrives in about smoothTime seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// How far an overstretched list follows the finger: less and less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Approaches the view's size without reaching it: 100 units over in a view of 200 gives k = 1
    // - 1 / 1.275, so the list goes about 43 past its end.
    float k = 1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f);
    return std::copysign(k * viewSize, overStretching);
}

}  // namespace

void ScrollView::awake() {
    // Comes first because viewRect() falls back on this component when no viewport is set, and the
    // result is dereferenced below.
    rectTransformOf(gameObject());
    RectTransform* view = viewRect();
    if (!view->getComponent<RectMask2D>()) view->gameObject().addComponent<RectMask2D>();
}

void ScrollView::onEnable() {
    // Starts the speed measurement from the current place, so a move made while disabled is not
    // taken for a fast drag.
    previousY_ = content ? contentY() : 0.0f;
}

void ScrollView::onDisable() {
    // A drag cut short here stays ended: onDrag ignores further events until a new onBeginDrag.
    dragging_ = false;
    velocity_ = 0.0f;
}

RectTransform* ScrollView::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

ScrollView::Bounds ScrollView::viewBounds() const {
    RectTransform* view = viewRect();
    if (!view) return {};
    Rect r = view->rect();
    return {r.y, r.y + r.height};
}

ScrollView::Bounds ScrollView::contentBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    Bounds b{INFINITY, -INFINITY};
    // Going through world space accounts for scale and rotation between content and viewport;
    // taking the extremes of all four corners covers a turned content.
    for (Vec2 corner : c->worldCorners()) {
        float y = view->transform().inverseTransformPoint(corner).y;
        b.min = std::min(b.min, y);
        b.max = std::max(b.max, y);
    }
    // A list shorter than the view rests against the end its pivot names, as if it
    // were as tall as the view.
    float excess = viewBounds().size() - b.size();
    // With a view of 300, a content of 100 and pivot y 1, the 200 missing units all go below, so
    // the list rests at the top.
    if (excess > 0.0f) {
        b.min -= excess * c->pivot().y;
        b.max += excess * (1.0f - c->pivot().y);
    }
    return b;
}

float ScrollView::offsetAfter(float delta) const {
    if (movementType == MovementType::Unrestricted) return 0.0f;
    Bounds c = contentBounds();
    Bounds v = viewBounds();
    // Positive when the content's top would end below the view's top. With the view at 0 to 300
    // and the content at -200 to 290, the answer is 10 upwards. contentBounds() is never shorter
    // than the view, so both ends cannot be short at once.
    float maxOffset = v.max - (c.max + delta);
    float minOffset = v.min - (c.min + delta);
    if (maxOffset > kOffsetTolerance) return maxOffset;
    if (minOffset < -kOffsetTolerance) return minOffset;
    return 0.0f;
}

// Content positions are kept in viewport units; the content's anchoredPosition is in
// its parent's units, which differ when something between them is scaled.
float ScrollView::contentY() const {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view) return 0.0f;
    Transform* parent = c->transform().parent();
    float parentScale = parent ? parent->lossyScale().y : 1.0f;
    float viewScale = view->transform().lossyScale().y;
    if (viewScale == 0.0f) return 0.0f;
    // With the parent scaled by 2 and the view by 1, an anchoredPosition of 10 reads as 20
    // viewport units.
    return c->anchoredPosition().y * parentScale / viewScale;
}

void ScrollView::setContentY(float y) {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view) return;
    Transform* parent = c->transform().parent();
    float parentScale = parent ? parent->lossyScale().y : 1.0f;
    // The conversion divides by this scale, so at zero the content stays where it is.
    if (parentScale == 0.0f) return;
    float viewScale = view->transform().lossyScale().y;
    Vec2 p = c->anchoredPosition();
    c->setAnchoredPosition({p.x, y * viewScale / parentScale});
}

void ScrollView::moveContent(float dy) {
    setContentY(contentY() + dy);
}

float ScrollView::verticalNormalizedPosition() const {
    Bounds c = contentBounds();
    Bounds v = viewBounds();
    float hidden = c.size() - v.size();
    // With nothing hidden the ratio below would divide by about zero, so only the two end values
    // are reported.
    if (hidden <= kOffsetTolerance) return v.min > c.min + kOffsetTolerance ? 1.0f : 0.0f;
    return (v.min - c.min) / hidden;
}

void ScrollView::setVerticalNormalizedPosition(float value) {
    // NaN would pass through the clamp and end up in the content's position.
    if (!content || std::isnan(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    Bounds c = contentBounds();
    Bounds v = viewBounds();
    float hidden = std::max(c.size() - v.size(), 0.0f);
    // With 200 units hidden, 0.25 puts the content's bottom 50 below the view's.
    float newMin = v.min - value * hidden;
    moveContent(newMin - c.min);
    // Keeps the jump out of the speed measured during a drag.
    previousY_ = contentY();
}

bool ScrollView::pointerLocal(Vec2 screen, Vec2& local) const {
    RectTransform* view = viewRect();
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    // On failure local is left unset, so callers must check the result first.
    if (!view || !canvas) return false;
    Vec2 scale = view->transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    local = view->transform().inverseTransformPoint(canvas->rootCanvas().screenToWorld(screen));
    return true;
}

void ScrollView::onBeginDrag(const PointerEventData& event) {
    if (!vertical || !content) return;
    // From where the finger went down, so the list keeps under it past the drag threshold.
    if (!pointerLocal(event.pressPosition, pointerStart_)) return;
    dragging_ = true;
    velocity_ = 0.0f;
    contentStartY_ = contentY();
}

void ScrollView::onDrag(const PointerEventData& event) {
    Vec2 local;
    if (!dragging_ || !pointerLocal(event.position, local)) return;
    // Worked out from the start of the drag instead of adding up steps, so limiting one frame's
    // position causes no drift in the next.
    float y = contentStartY_ + (local.y - pointerStart_.y);
    float offset = offsetAfter(y - contentY());
    // Adding the offset pins the content to its limit; the elastic case then gives back the damped
    // part. At 100 past the end the offset is -100, and subtracting rubberDelta's -43 leaves the
    // list 43 past it.
    y += offset;
    if (movementType == MovementType::Elastic && offset != 0.0f)
        y -= rubberDelta(offset, viewBounds().size());
    setContentY(y);
}

void ScrollView::onEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollView::lateUpdate() {
    float dt = Time::unscaledDeltaTime();
    // The measurement below divides by dt, so a frame without time is skipped.
    if (!content || dt <= 0.0f) return;
    float offset = offsetAfter(0.0f);
    if (!dragging_ && (offset != 0.0f || velocity_ != 0.0f)) {
        float y = contentY();
        if (movementType == MovementType::Elastic && offset != 0.0f) {
            float speed = velocity_;
            // The spring starts with the current speed, so a list that coasts past its end slows
            // down and turns back without a jolt.
            y = smoothDamp(y, y + offset, speed, elasticity, dt);
            velocity_ = std::abs(speed) < kRestingSpeed ? 0.0f : speed;
        } else if (inertia) {
            // The power makes the decay independent of frame rate: two frames of half a second
            // leave the same fraction as one of a second.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_) < kRestingSpeed) velocity_ = 0.0f;
            y += velocity_ * dt;
        } else {
            velocity_ = 0.0f;
        }
        if (movementType == MovementType::Clamped) {
            // Coasting may carry a clamped list past its end within this step; it is put back on
            // the limit and stopped before anything is written.
            float after = offsetAfter(y - contentY());
            if (after != 0.0f) {
                y += after;
                velocity_ = 0.0f;
            }
        }
        setContentY(y);
    }
    if (dragging_ && inertia) {
        float measured = (contentY() - previousY_) / dt;
        // Blending smooths out uneven frames: at dt = 0.02 the new measurement weighs 0.2. Holding
        // the finger still before release lets the speed die away instead of flinging the list.
        velocity_ = lerp(velocity_, measured, std::min(dt * 10.0f, 1.0f));
    }
    // Taken after all movement of this update, so the next measurement spans exactly what follows.
    previousY_ = contentY();
}

namespace {

const detail::EnumNames<ScrollView::MovementType, 3> kMovementTypes{{
    {"Unrestricted", ScrollView::MovementType::Unrestricted},
    {"Elastic", ScrollView::MovementType::Elastic},
    {"Clamped", ScrollView::MovementType::Clamped},
}};

// Shared by both registrations below, so a field added here loads under either name.
void describe(ComponentRegistry::Builder<ScrollView>& type) {
    type.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("vertical", &ScrollView::vertical)
        .custom("movementType",
                [](ScrollView& s, const nlohmann::json& j, LoadContext& ctx) {
                    s.movementType = detail::readEnum(j, kMovementTypes, ctx);
                })
        .field("elasticity", &ScrollView::elasticity)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate);
}

const ComponentRegistration<ScrollView> registration("ScrollView", describe);
const ComponentRegistration<ScrollView> scrollRectRegistration("ScrollRect", describe);

}  // namespace

}  // namespace fz
