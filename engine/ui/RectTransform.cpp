/*
 * Turns anchors, pivot and offsets into a rectangle and a local position. Sizes are resolved from
 * the top down: a rectangle needs its parent's, which parentRect() finds by climbing and a layout
 * pass carries along while descending. Changes that can alter the size lay out the whole subtree,
 * while a change of position touches this object alone. The last position written is kept, so a
 * later difference in the Transform can be read as a direct move.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFieldReaders.h"

namespace fz {

Vec2 RectTransform::anchoredPosition() const {
    // Until a layout has written a position there is nothing to compare the Transform with, so the
    // stored value stands.
    if (!hasWritten_) return anchoredPosition_;
    // With 3 stored, 10 last written and the Transform now at 15, the result is 3 + (15 - 10) = 8.
    return anchoredPosition_ + (transform().localPosition() - written_);
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    setAnchors(anchor, anchorMax_);
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    setAnchors(anchorMin_, anchor);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchoredPosition_ = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    applyLayoutTree(transform());
}

void RectTransform::setPivot(Vec2 pivot) {
    anchoredPosition_ = anchoredPosition();
    pivot_ = pivot;
    applyLayoutTree(transform());
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    // Forgetting the last write makes the layout take the new position as it is, without adding
    // earlier direct moves. Children need no pass, since their rectangles depend on this one's
    // size and pivot only.
    hasWritten_ = false;
    applyLayout();
}

void RectTransform::setSizeDelta(Vec2 size) {
    anchoredPosition_ = anchoredPosition();
    sizeDelta_ = size;
    applyLayoutTree(transform());
}

void RectTransform::setSize(Vec2 size) {
    // In a parent 400 wide, anchors 0 to 1 stretch to 400, so a wanted width of 300 gives a
    // sizeDelta of -100.
    Vec2 stretch = scaled(parentRect().size(), anchorMax_ - anchorMin_);
    setSizeDelta(size - stretch);
}

Vec2 RectTransform::size() const {
    return scaled(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    return rectIn(parentRect());
}

Rect RectTransform::rectIn(const Rect& parent) const {
    Vec2 s = scaled(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    // A width of 220 with pivot 0.5 starts at -110, which keeps the pivot at the local origin.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    // Recurses through rect() until an ancestor has no RectTransform, so the cost grows with
    // depth.
    if (auto* rt = parent->gameObject().getComponent<RectTransform>()) return rt->rect();
    return {};
}

Vec2 RectTransform::layoutPosition() const {
    return layoutPositionIn(parentRect());
}

Vec2 RectTransform::layoutPositionIn(const Rect& parent) const {
    // The pivot picks a point between the two anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4
    // of the parent.
    Vec2 anchor = anchorMin_ + scaled(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + scaled(parent.size(), anchor) + anchoredPosition_;
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint(r.min()), t.transformPoint({r.x + r.width, r.y}),
            t.transformPoint(r.max()), t.transformPoint({r.x, r.y + r.height})};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
    Vec2 scale = transform().lossyScale();
    // A zero scale on either axis cannot be inverted, and such a widget covers no area to hit.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    return rect().contains(transform().inverseTransformPoint(world));
}

bool RectTransform::contains(Vec2 screenPoint) const {
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!canvas) return false;
    return containsWorldPoint(canvas->rootCanvas().screenToWorld(screenPoint));
}

void RectTransform::applyLayout() {
    applyLayoutIn(parentRect());
}

void RectTransform::applyLayoutIn(const Rect& parent) {
    if (drivenByCanvas_) return;
    // Direct moves are taken in before written_ is replaced; afterwards the difference would be
    // lost.
    anchoredPosition_ = anchoredPosition();
    written_ = layoutPositionIn(parent);
    hasWritten_ = true;
    transform().setLocalPosition(written_);
}

void RectTransform::applyLayoutTree(Transform& root) {
    auto* rt = root.gameObject().getComponent<RectTransform>();
    if (!rt) {
        // Without a rectangle to inherit, children are laid out against an empty one at the
        // origin, the same answer parentRect() gives them.
        layoutChildren(root, Rect{});
        return;
    }
    Rect parent = rt->parentRect();
    rt->applyLayoutIn(parent);
    layoutChildren(root, rt->rectIn(parent));
}

void RectTransform::layoutChildren(Transform& node, const Rect& nodeRect) {
    // Each child's rect comes from its parent's, worked out once on the way down.
    for (Transform* child : node.children()) {
        auto* rt = child->gameObject().getComponent<RectTransform>();
        if (!rt) {
            layoutChildren(*child, Rect{});
            continue;
        }
        rt->applyLayoutIn(nodeRect);
        layoutChildren(*child, rt->rectIn(nodeRect));
    }
}

void RectTransform::discardTransformOffset() {
    if (hasWritten_) transform().setLocalPosition(written_);
}

RectTransform& rectTransformOf(GameObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return *object.addComponent<RectTransform>();
}

namespace {

const ComponentRegistration<RectTransform> registration("RectTransform", [](auto& type) {
    using detail::read;
    // Values load through the setters, so each one lays out the object at once.
    type.custom("anchorMin", [](RectTransform& rt, const nlohmann::json& j,
                                LoadContext& ctx) { rt.setAnchorMin(read<Vec2>(j, ctx)); })
        .custom("anchorMax", [](RectTransform& rt, const nlohmann::json& j,
                                LoadContext& ctx) { rt.setAnchorMax(read<Vec2>(j, ctx)); })
        .custom("pivot", [](RectTransform& rt, const nlohmann::json& j,
                            LoadContext& ctx) { rt.setPivot(read<Vec2>(j, ctx)); })
        .custom("anchoredPosition",
                [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
                    rt.setAnchoredPosition(read<Vec2>(j, ctx));
                })
        .custom("sizeDelta", [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
            rt.setSizeDelta(read<Vec2>(j, ctx));
        });
});

}  // namespace

}  // namespace fz
