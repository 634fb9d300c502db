/*
 * Places active children in a grid and sizes the object to fit them. layout() numbers the children
 * in order, asks cellPosition() for each place and then passes the final count to heightFor(). It
 * runs again on every late update, so added, hidden or reordered children need no notification;
 * place() keeps those repeats cheap by comparing before it writes.
 */
#include "engine/ui/GridLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace fz {

namespace {

constexpr Vec2 kTopCentre{0.5f, 1.0f};
constexpr Vec2 kMiddle{0.5f, 0.5f};

// Writes only what differs: a layout that holds still costs no re-layout of the subtree.
void place(RectTransform& child, Vec2 size, Vec2 position) {
    if (child.anchorMin() != kTopCentre || child.anchorMax() != kTopCentre) {
        child.setAnchors(kTopCentre, kTopCentre);
    }
    if (child.pivot() != kMiddle) child.setPivot(kMiddle);
    if (child.sizeDelta() != size) child.setSizeDelta(size);
    if (child.anchoredPosition() != position) child.setAnchoredPosition(position);
}

}  // namespace

float GridLayout::heightFor(int count) const {
    // Rounds up to whole rows: 7 children in 3 columns give (7 + 2) / 3 = 3.
    int rows = count <= 0 ? 0 : (count + columnCount() - 1) / columnCount();
    // Spacing lies only between rows, so 3 rows of 100 with spacing 10 need 320. Zero rows are
    // handled apart, as the formula would subtract one spacing.
    float cells = rows == 0 ? 0.0f : rows * cellSize.y + (rows - 1) * spacing.y;
    return padding.top + cells + padding.bottom;
}

Vec2 GridLayout::cellPosition(int index) const {
    int column = index % columnCount();
    int row = index / columnCount();
    // Rows are centred between the side paddings; x is measured from the rectangle's centre.
    float pitch = cellSize.x + spacing.x;
    // With 3 columns and a pitch of 110, the columns sit at -110, 0 and 110. A left padding of 20
    // against 0 on the right shifts them by 10.
    float x = (column - (columnCount() - 1) * 0.5f) * pitch + (padding.left - padding.right) * 0.5f;
    // Negative because y grows upwards from the top anchor: row 1 with cells of 100, spacing 10
    // and top padding 5 is at -(5 + 110 + 50) = -165.
    float y = -(padding.top + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f);
    return {x, y};
}

void GridLayout::layout() {
    int index = 0;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        // Skipped children take no index, so the ones after them close the gap.
        if (!object.activeSelf() || object.isDestroying()) continue;
        place(rectTransformOf(object), cellSize, cellPosition(index++));
    }
    RectTransform& own = rectTransformOf(gameObject());
    float height = heightFor(index);
    if (own.size().y != height) own.setSize({own.size().x, height});
}

void GridLayout::onEnable() {
    layout();
}

void GridLayout::lateUpdate() {
    layout();
}

namespace {

// [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
RectOffset readOffset(const nlohmann::json& j) {
    if (j.is_object()) {
        // Sides left out of the object form are zero.
        return {j.value("left", 0.0f), j.value("right", 0.0f), j.value("top", 0.0f),
                j.value("bottom", 0.0f)};
    }
    // The array form needs all four numbers; at() throws on a shorter one.
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

const ComponentRegistration<GridLayout> registration("GridLayout", [](auto& type) {
    type.field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("columns", &GridLayout::columns)
        .custom("padding", [](GridLayout& g, const nlohmann::json& j, LoadContext&) {
            g.padding = readOffset(j);
        });
});

}  // namespace

}  // namespace fz
