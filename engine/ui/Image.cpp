#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace fz {

Image::Image() : Graphic(true) {}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    const auto& shown = activeSprite();
    if (!shown) return;
    rectTransform().setSize(shown->pixelSize());
}

ImageShape Image::shape() {
    ImageShape s;
    s.rect = rectTransform().rect();
    s.type = type_;
    s.fillMethod = fillMethod_;
    s.fillOrigin = fillOrigin_;
    s.fillClockwise = fillClockwise_;
    s.fillAmount = fillAmount_;
    s.preserveAspect = preserveAspect_;
    if (const auto& shown = activeSprite()) {
        s.spriteSize = shown->pixelSize();
        const SpriteBorder& b = shown->border();
        s.border[0] = b.left;
        s.border[1] = b.bottom;
        s.border[2] = b.right;
        s.border[3] = b.top;
    }
    return s;
}

void Image::draw(UiDrawContext& context) {
    std::vector<UiVertex> triangles = buildImageGeometry(shape());
    if (triangles.empty()) return;
    context.drawTriangles(transform(), activeSprite().get(), triangles, drawColor());
}

}  // namespace fz
