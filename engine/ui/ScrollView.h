#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace fz {

// A vertical list the player drags. The content slides inside the viewport (which
// clips it); released, it keeps its speed and slows down, and when pulled past an end
// it springs back. Runs on the unscaled clock, so it scrolls in paused dialogs too.
// Scene files know it as "ScrollView" and as "ScrollRect".
class ScrollView : public Behaviour, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible window; the ScrollView's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to bring an overstretched list back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed left after one second.
    float decelerationRate = 0.135f;

    // 0 shows the bottom of the content, 1 its top. A content no taller than the view
    // reads 0 (1 when pushed below the top).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    float velocity() const { return velocity_; }
    void stopMovement() { velocity_ = 0.0f; }
    bool isDragging() const { return dragging_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

    // The view and content extents (min y, max y) in the viewport's local space.
    struct Bounds {
        float min = 0.0f;
        float max = 0.0f;
        float size() const { return max - min; }
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;

private:
    RectTransform* viewRect() const;
    // How far the content must move (in viewport units) to sit within the view after
    // moving by delta.
    float offsetAfter(float delta) const;
    // Moves the content by dy viewport units.
    void moveContent(float dy);
    float contentY() const;
    void setContentY(float y);
    // The pointer in the viewport's local space.
    bool pointerLocal(Vec2 screen, Vec2& local) const;

    float velocity_ = 0.0f;  // viewport units per second
    bool dragging_ = false;
    Vec2 pointerStart_;
    float contentStartY_ = 0.0f;
    float previousY_ = 0.0f;
};

}  // namespace fz
