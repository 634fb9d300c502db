#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace fz {

class Sprite;
struct ImageShape;

// A sprite (or a plain colour when it has none) stretched over the widget's rectangle.
// Scene files set its type as "imageType", since "type" names the component.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Image();

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // Shown instead of sprite while set.
    const std::shared_ptr<const Sprite>& overrideSprite() const { return overrideSprite_; }
    void setOverrideSprite(std::shared_ptr<const Sprite> sprite) {
        overrideSprite_ = std::move(sprite);
    }
    // The sprite actually drawn: overrideSprite when set, else sprite.
    const std::shared_ptr<const Sprite>& activeSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    // Radial fills sweep clockwise unless told otherwise.
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void setFillAmount(float amount);
    // Keep the sprite's aspect ratio inside the rectangle (letterboxed, centred).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // Sizes the rectangle to the shown sprite's pixel size (one pixel per canvas unit).
    // Without a sprite it does nothing.
    void setNativeSize();

    // What draw() lays out: the rectangle, the fill and the shown sprite's size.
    ImageShape shape();

    void draw(UiDrawContext& context) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    std::shared_ptr<const Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace fz
