/*
 * Keeps a panel's anchors matched to the screen's safe area. onEnable applies the area
 * unconditionally; update then reads it every frame but touches the panel only when it differs
 * from the one last applied.
 */
#include "game/ui/settings/UIAdapter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace fizzle {

void UIAdapter::onEnable() {
    panel = &fz::rectTransformOf(gameObject());
    safeArea = fz::Screen::safeArea();
    ApplySafeArea(safeArea);
}

void UIAdapter::update() {
    lastSafeArea = fz::Screen::safeArea();
    if (lastSafeArea == safeArea) return;
    safeArea = lastSafeArea;
    ApplySafeArea(safeArea);
}

void UIAdapter::ApplySafeArea(fz::ScreenRect r) {
    fz::RectTransform* rect = panel.get();
    float width = fz::Screen::width();
    float height = fz::Screen::height();
    // Before the window has a size, the divisions below would be by zero.
    if (!rect || width <= 0.0f || height <= 0.0f) return;
    // On a 1000 by 2000 screen, a full-width safe area at y 100 and 1800 tall gives anchors from
    // (0, 0.05) to (1, 0.95).
    rect->setAnchors({r.x / width, r.y / height},
                     {(r.x + r.width) / width, (r.y + r.height) / height});
}

}  // namespace fizzle

namespace {
const fz::ComponentRegistration<fizzle::UIAdapter> registration("UIAdapter");
}  // namespace
