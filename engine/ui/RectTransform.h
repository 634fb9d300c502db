#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace fz {

class GameObject;

// An axis-aligned rectangle: x, y is its lower-left corner (y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// The layout rectangle of a widget, beside its object's Transform. The rectangle is
// placed inside the parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of its own size) and offsets in canvas units. It writes the object's local
// position; rotation and scale stay the Transform's own. Moving the Transform directly
// (a tween, setPosition) moves anchoredPosition with it. An object's "position" in a
// scene file gives way to its RectTransform's layout.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setAnchoredPosition(Vec2 position);
    void setSizeDelta(Vec2 size);
    // Sets sizeDelta so that the rectangle has this size in its parent.
    void setSize(Vec2 size);

    // In local units, relative to the pivot: (-pivot * size, size).
    Rect rect() const;
    Vec2 size() const;
    // The parent's rect in the parent's local space; an empty rect at the parent's
    // origin when the parent has no RectTransform.
    Rect parentRect() const;
    // Where the layout puts the pivot, in the parent's local space.
    Vec2 layoutPosition() const;

    // World corners, counter-clockwise from lower-left.
    std::array<Vec2, 4> worldCorners() const;
    // Whether a world point lies in the rectangle (rotation and scale honoured).
    bool containsWorldPoint(Vec2 world) const;
    // Whether a screen point (pixels) lies in the rectangle as its canvas shows it.
    bool contains(Vec2 screenPoint) const;

    // Writes the layout position into the Transform. Parents first: the canvas runs this
    // down its tree every frame, so a parent's new size reaches its children.
    void applyLayout();
    static void applyLayoutTree(Transform& root);

    // Drops direct Transform moves since the last layout (used after instantiating a
    // template under a UI parent, which places it by world position).
    void discardTransformOffset();

private:
    // The same, with the parent's rect already known (a layout pass walks down with it).
    Rect rectIn(const Rect& parent) const;
    Vec2 layoutPositionIn(const Rect& parent) const;
    void applyLayoutIn(const Rect& parent);
    static void layoutChildren(Transform& node, const Rect& nodeRect);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    // The local position last written; a different Transform value is a direct move.
    Vec2 written_;
    bool hasWritten_ = false;
    // A root canvas places its own Transform; the layout leaves it alone.
    bool drivenByCanvas_ = false;
    friend class Canvas;
};

// The RectTransform of an object, added when missing.
RectTransform& rectTransformOf(GameObject& object);

}  // namespace fz
