/*
 * Places widget trees on the screen, draws them and finds the graphics under a point. Enabled
 * canvases register in one shared list, from which layoutAll() takes the roots and inDrawOrder()
 * the canvases that sort on their own. A root derives its scale and position from the screen and
 * its camera, then lays out its children; nested canvases take these settings from the root.
 * Drawing and hit testing walk the tree in the same order and stop at the same nested canvases, so
 * the two walks must be changed together.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFieldReaders.h"

namespace fz {

void Canvas::awake() {
    rectTransformOf(gameObject());
    if (Engine::exists()) Engine::current().system<EventSystem>();
    // Places the tree at once, so that positions can be read before the first frame is drawn.
    updateLayout();
}

namespace {

// Every enabled canvas of every scene, so that the per-frame layout and hit tests need not
// search the scene for them.
std::vector<Canvas*>& enabledCanvases() {
    // A local static is built on first use, so it does not depend on the initialization order of
    // other files.
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The enabled canvases of `scene` that `take` accepts, in the order they were enabled.
template <typename Take>
std::vector<Canvas*> enabledIn(const Scene& scene, Take take) {
    // Returns a copy, so that canvases enabled or disabled while a caller loops over it do not
    // upset that loop.
    std::vector<Canvas*> found;
    for (Canvas* canvas : enabledCanvases()) {
        if (&canvas->gameObject().scene() == &scene && canvas->isActiveAndEnabled() &&
            take(*canvas)) {
            found.push_back(canvas);
        }
    }
    return found;
}

}  // namespace

Canvas::~Canvas() {
    // A scene torn down whole does not disable its canvases first.
    std::erase(enabledCanvases(), this);
}

void Canvas::onEnable() {
    enabledCanvases().push_back(this);
    // Nested canvases join the queue too, whatever overrideSorting says; draw() returns early for
    // those that do not sort on their own, so the flag can change at any time.
    joinRenderQueue(gameObject().scene().engine());
}

void Canvas::onDisable() {
    std::erase(enabledCanvases(), this);
    leaveRenderQueue();
}

namespace {

Canvas* parentCanvasOf(const Canvas& canvas) {
    // The search starts at the parent object, so a canvas cannot find itself.
    Transform* parent = canvas.transform().parent();
    return parent ? parent->gameObject().getComponentInParent<Canvas>() : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
    return parentCanvasOf(*this) == nullptr;
}

bool Canvas::isSortingRoot() const {
    return overrideSorting || isRootCanvas();
}

int Canvas::sortingOrder() const {
    if (isSortingRoot()) return sortingOrder_;
    // The parent exists, since a canvas without one is a sorting root. A plain canvas inside an
    // overriding one of order 5 reads 5, whatever the root's order is.
    return parentCanvasOf(*this)->sortingOrder();
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* up = parentCanvasOf(*c)) c = up;
    return *c;
}

const Canvas& Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

Camera* Canvas::camera() const {
    // Null means overlay, where world and screen coordinates are the same. The conversions below
    // ask the root for it, so a nested canvas's own camera setting has no effect on them.
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    Vec2 screen = Screen::size();
    Vec2 ref = root.referenceResolution;
    // A zero size, on either side, has no usable ratio or logarithm.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0f;
    // A blend on a log scale, so that a screen twice as wide and half as tall as the
    // reference keeps the scale at 1 with the default 0.5.
    float match = std::clamp(root.matchWidthOrHeight, 0.0f, 1.0f);
    // With a 720 by 1280 reference, a 1440 by 1280 screen gives logs 1 and 0; a match of 0.5
    // blends them to 0.5, a scale of about 1.41.
    float logWidth = std::log2(screen.x / ref.x);
    float logHeight = std::log2(screen.y / ref.y);
    return std::exp2(lerp(logWidth, logHeight, match));
}

Vec2 Canvas::size() const {
    if (!isRootCanvas()) {
        // A nested canvas without a RectTransform falls through to the root's size.
        if (auto* rt = getComponent<RectTransform>()) return rt->size();
    }
    return Screen::size() / scaleFactor();
}

float Canvas::pixelsPerWorldUnit() const {
    const Camera* cam = rootCanvas().camera();
    return cam ? cam->pixelsPerUnit() : 1.0f;
}

Affine2 Canvas::worldToScreenMatrix() const {
    const Camera* cam = rootCanvas().camera();
    return cam ? cam->worldToScreenMatrix() : Affine2{};
}

Vec2 Canvas::screenToWorld(Vec2 screen) const {
    const Camera* cam = rootCanvas().camera();
    return cam ? cam->screenToWorld(screen) : screen;
}

Vec2 Canvas::worldToScreen(Vec2 world) const {
    const Camera* cam = rootCanvas().camera();
    return cam ? cam->worldToScreen(world) : world;
}

void Canvas::updateLayout() {
    RectTransform& rt = rectTransformOf(gameObject());
    if (!isRootCanvas()) {
        // Cleared because a canvas that was a root may since have been moved under another one.
        rt.drivenByCanvas_ = false;
        RectTransform::applyLayoutTree(transform());
        return;
    }
    // The root covers the screen: its centre at the screen's centre, one canvas unit
    // scaleFactor pixels (and pixels turned into world units in front of a camera).
    rt.drivenByCanvas_ = true;
    rt.anchorMin_ = rt.anchorMax_ = {0.5f, 0.5f};
    rt.pivot_ = {0.5f, 0.5f};
    rt.anchoredPosition_ = {};
    rt.hasWritten_ = false;
    rt.sizeDelta_ = size();
    // World units per canvas unit: a scale factor of 1.5 before a camera with 100 pixels per unit
    // gives 0.015.
    float scale = scaleFactor() / pixelsPerWorldUnit();
    Transform& t = transform();
    t.setPosition(screenToWorld(Screen::size() * 0.5f));
    const Camera* cam = camera();
    t.setRotation(cam ? cam->transform().rotation() : 0.0f);
    // Dividing by the parent's scale cancels it, so the canvas keeps its size on screen under a
    // scaled object. A zero scale cannot be divided out and is ignored.
    Vec2 parentScale = t.parent() ? t.parent()->lossyScale() : Vec2{1.0f, 1.0f};
    t.setLocalScale({parentScale.x != 0 ? scale / parentScale.x : scale,
                     parentScale.y != 0 ? scale / parentScale.y : scale});
    // Starts at the children, as the root's own rectangle was set above and must be in place
    // before they are laid out against it.
    for (Transform* child : t.children()) RectTransform::applyLayoutTree(*child);
}

void Canvas::layoutAll(Scene& scene) {
    // Roots are enough here: nested canvases are laid out as part of their root's tree.
    auto roots = enabledIn(scene, [](const Canvas& c) { return c.isRootCanvas(); });
    for (Canvas* canvas : roots) canvas->updateLayout();
}

std::vector<Canvas*> Canvas::inDrawOrder(Scene& scene) {
    auto canvases = enabledIn(scene, [](const Canvas& c) { return c.isSortingRoot(); });
    // The render queue's own order: sorting order, then creation.
    std::sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        // std::sort is not stable, so canvases of equal order need this second key to keep a fixed
        // order.
        return a->creationIndex() < b->creationIndex();
    });
    return canvases;
}

namespace {

// Whether a nested canvas is drawn (and hit) on its own rather than as part of this tree,
// or is switched off with its whole subtree.
bool leavesTree(const GameObject& object, const Canvas& tree) {
    // The tree's own canvas is usually a sorting root itself and would otherwise end the walk at
    // its first node.
    if (&object == &tree.gameObject()) return false;
    for (Canvas* nested : object.getComponents<Canvas>()) {
        if (!nested->enabled() || nested->isSortingRoot()) return true;
    }
    return false;
}

bool clippedAway(const GameObject& object, Vec2 world) {
    for (RectMask2D* mask : object.getComponents<RectMask2D>()) {
        if (!mask->enabled()) continue;
        auto* rt = object.getComponent<RectTransform>();
        // The caller leaves the node on true, so a mask hides its whole subtree from the pointer,
        // not just its own object.
        if (rt && !rt->containsWorldPoint(world)) return true;
    }
    return false;
}

void collectHits(const Transform& node, const Canvas& tree, Vec2 world,
                 std::vector<Graphic*>& drawOrder) {
    const GameObject& object = node.gameObject();
    // activeSelf() is enough, because the walk comes down from the canvas and ends at the first
    // inactive object; raycast() has checked the objects above it.
    if (!object.activeSelf() || object.isDestroying() || leavesTree(object, tree)) return;
    if (clippedAway(object, world)) return;
    auto* rt = object.getComponent<RectTransform>();
    for (Graphic* g : object.getComponents<Graphic>()) {
        if (!g->isActiveAndEnabled() || !g->raycastTarget() || !rt) continue;
        if (rt->containsWorldPoint(world) && CanvasGroup::blocksRaycastsOf(object))
            drawOrder.push_back(g);
    }
    // Children come after the node's own graphics, as in drawNode(), so later entries lie on top.
    for (Transform* child : node.children()) collectHits(*child, tree, world, drawOrder);
}

// The screen rectangle around a mask's corners (masks are not meant to be rotated).
ScreenRect screenBounds(const RectTransform& rt, const UiDrawContext& context) {
    Affine2 m = context.localToScreen(rt.transform());
    Rect r = rt.rect();
    Vec2 corners[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()),
                       m.apply({r.x, r.y + r.height})};
    // Takes the extremes of all corners, so it does not matter which way the matrix turns or flips
    // the axes.
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void drawNode(const Transform& node, const Canvas& tree, UiDrawContext& context) {
    GameObject& object = node.gameObject();
    if (!object.activeSelf() || object.isDestroying() || leavesTree(object, tree)) return;
    auto* rt = object.getComponent<RectTransform>();
    // Counts what this node pushes, so that exactly as much is popped after its children; an
    // unbalanced stack would scale or clip the siblings that follow.
    int scales = 0, clips = 0;
    for (Button* button : object.getComponents<Button>()) {
        float factor = button->isActiveAndEnabled() ? button->visualScale() : 1.0f;
        if (factor == 1.0f || !rt) continue;
        // Scales around the object's origin on screen, at draw time. Layout and collectHits() do
        // not see it, so a pressed button keeps its full touch area.
        context.pushScale(context.localToScreen(node).apply({0, 0}), factor);
        ++scales;
    }
    for (RectMask2D* mask : object.getComponents<RectMask2D>()) {
        if (!mask->enabled() || !rt) continue;
        context.pushClip(screenBounds(*rt, context));
        ++clips;
    }
    for (Graphic* g : object.getComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) g->draw(context);
    }
    for (Transform* child : node.children()) drawNode(*child, tree, context);
    while (clips-- > 0) context.popClip();
    while (scales-- > 0) context.popScale();
}

}  // namespace

void Canvas::draw(RenderContext& context) {
    if (!isSortingRoot() || !gameObject().activeInHierarchy()) return;
    // Lays out the whole tree from the root even for a nested sorting root, whose place depends on
    // its ancestors. Changes made earlier in the frame thus show in this drawing.
    rootCanvas().updateLayout();
    UiDrawContext ui(context.renderer(), *this);
    drawTree(ui);
}

void Canvas::drawTree(UiDrawContext& context) {
    drawNode(transform(), *this, context);
}

void Canvas::raycast(Vec2 screenPoint, std::vector<Graphic*>& hits) const {
    if (!gameObject().activeInHierarchy()) return;
    std::vector<Graphic*> drawOrder;
    // The point is converted once, and every rectangle and mask is then tested in world space. No
    // layout is run here, so the hits match the last one.
    collectHits(transform(), *this, screenToWorld(screenPoint), drawOrder);
    // Reversed, because what is drawn last lies on top: drawn A, B, C gives hits C, B, A. Entries
    // already in hits stay in front, so a caller can gather several canvases from the top down.
    hits.insert(hits.end(), drawOrder.rbegin(), drawOrder.rend());
}

namespace {

const detail::EnumNames<Canvas::RenderMode, 2> kRenderModes{{
    {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
    {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
}};

const ComponentRegistration<Canvas> registration("Canvas", [](auto& type) {
    // Goes through the setter because sortingOrder_ is private, while the fields below are public
    // members.
    type.custom("sortingOrder", [](Canvas& c, const nlohmann::json& j,
                                   LoadContext&) { c.setSortingOrder(j.get<int>()); })
        .field("overrideSorting", &Canvas::overrideSorting)
        .custom("renderMode",
                [](Canvas& c, const nlohmann::json& j, LoadContext& ctx) {
                    c.renderMode = detail::readEnum(j, kRenderModes, ctx);
                })
        .field("worldCamera", &Canvas::worldCamera)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
});

}  // namespace

}  // namespace fz
