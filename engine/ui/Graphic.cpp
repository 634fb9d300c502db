/*
 * Connects a widget to its rectangle, its canvas and its final colour, each looked up when asked
 * for.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace fz {

void Graphic::awake() {
    // Called only for its side effect of adding a missing rectangle.
    rectTransform();
}

RectTransform& Graphic::rectTransform() {
    return rectTransformOf(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

Color Graphic::drawColor() const {
    Color c = color_;
    Color t = transitionTint_;
    // Colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 draw at 0.2.
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * CanvasGroup::alphaOf(gameObject())};
}

}  // namespace fz
