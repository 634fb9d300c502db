#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace fz {

class Canvas;
class RectTransform;
class UiDrawContext;

// A widget that draws into its canvas: the base of Image and Text. Its colour's alpha
// is multiplied by the enclosing CanvasGroups when drawn.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Whether taps on this widget stop at it (and count as over the UI). A fully
    // transparent target still catches taps: dialogs use one as a blocker.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // A multiplier over color set by a Button's ColorTint transition; the colour the
    // game set stays as it was.
    Color transitionTint() const { return transitionTint_; }
    void setTransitionTint(Color tint) { transitionTint_ = tint; }
    // color × tint × the CanvasGroups' alpha: what is drawn.
    Color drawColor() const;

    // The layout rectangle beside this object's Transform, added on first use.
    RectTransform& rectTransform();
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    void awake() override;

    // Draws the widget with the canvas's mapping from canvas units to pixels.
    virtual void draw(UiDrawContext& context) = 0;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_;
    Color transitionTint_;
    bool raycastTarget_;
};

}  // namespace fz
