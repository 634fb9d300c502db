#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace fz {

class RectTransform;

// Space kept free inside a layout's rectangle, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    constexpr bool operator==(const RectOffset&) const = default;
};

// Lays out the active children of its object (a scroll view's content) in a grid read row by
// row from the top: every child gets the cell size, centred in its cell, and the rows are
// centred across the rectangle's width inside the padding. One column makes a list. The
// object's own height becomes what the rows need (padding included), so a scroll view knows
// how far its content goes; its width stays as anchored.
//
// Each child is anchored at the top centre of the rectangle with its pivot in the middle, so
// a child's anchoredPosition.y is minus the distance from the top to its centre. Runs on
// enable and every late update; layout() does it at once.
class GridLayout : public Behaviour {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};  // between columns (x) and rows (y)
    int columns = 1;           // below 1 reads as 1
    RectOffset padding;

    void layout();
    // The height the rows of `count` children need, padding included.
    float heightFor(int count) const;
    // Where the layout puts the child with this index among the active ones, as its
    // anchoredPosition.
    Vec2 cellPosition(int index) const;

    void onEnable() override;
    void lateUpdate() override;

private:
    int columnCount() const { return columns < 1 ? 1 : columns; }
};

}  // namespace fz
