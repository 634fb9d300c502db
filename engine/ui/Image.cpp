/*
 * Holds what an image shows and hands it over for drawing. draw() gathers the settings, the
 * rectangle and the active sprite's measures into an ImageShape, lets buildImageGeometry() turn
 * that into triangles, and submits them with the sprite and the combined colour. The geometry is
 * rebuilt on each draw, so setters only store values and need not mark anything as changed. The
 * lower half maps scene-file fields to those setters.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFieldReaders.h"

namespace fz {

// Images catch taps unless told otherwise.
Image::Image() : Graphic(true) {}

void Image::setFillAmount(float amount) {
    // NaN is tested first because std::clamp would pass it through: its comparisons with NaN are
    // all false.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    const auto& shown = activeSprite();
    if (!shown) return;
    // A one-time resize: setting another sprite or override later leaves the rectangle as it is.
    rectTransform().setSize(shown->pixelSize());
}

ImageShape Image::shape() {
    ImageShape s;
    // Asking for the rectangle may add the component, so shape() is not const.
    s.rect = rectTransform().rect();
    s.type = type_;
    s.fillMethod = fillMethod_;
    s.fillOrigin = fillOrigin_;
    s.fillClockwise = fillClockwise_;
    s.fillAmount = fillAmount_;
    s.preserveAspect = preserveAspect_;
    // Without a sprite the size and borders keep their defaults, and a sliced image then falls
    // back to a plain quad.
    if (const auto& shown = activeSprite()) {
        s.spriteSize = shown->pixelSize();
        const SpriteBorder& b = shown->border();
        // The order left, bottom, right, top is what addSliced() expects when it reads these by
        // index.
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
    // The sprite pointer is null for a plain-colour image.
    context.drawTriangles(transform(), activeSprite().get(), triangles, drawColor());
}

namespace {

using SpritePtr = std::shared_ptr<const Sprite>;

// The count in the type goes with the rows, so a new image type needs both changed.
const detail::EnumNames<Image::Type, 3> kImageTypes{{
    {"Simple", Image::Type::Simple},
    {"Sliced", Image::Type::Sliced},
    {"Filled", Image::Type::Filled},
}};
const detail::EnumNames<Image::FillMethod, 3> kFillMethods{{
    {"Horizontal", Image::FillMethod::Horizontal},
    {"Vertical", Image::FillMethod::Vertical},
    {"Radial360", Image::FillMethod::Radial360},
}};

void describe(ComponentRegistry::Builder<Image>& type) {
    using detail::read;
    using detail::readEnum;
    detail::graphicFields(type);
    // The members are private, so loading goes through the setters. That also applies their rules:
    // a fillAmount of 1.5 in a scene file becomes 1.
    type.custom("sprite", [](Image& i, const nlohmann::json& j,
                             LoadContext& ctx) { i.setSprite(read<SpritePtr>(j, ctx)); })
        .custom("overrideSprite",
                [](Image& i, const nlohmann::json& j, LoadContext& ctx) {
                    i.setOverrideSprite(read<SpritePtr>(j, ctx));
                })
        .custom("imageType", [](Image& i, const nlohmann::json& j,
                                LoadContext& ctx) { i.setType(readEnum(j, kImageTypes, ctx)); })
        .custom("fillMethod",
                [](Image& i, const nlohmann::json& j, LoadContext& ctx) {
                    i.setFillMethod(readEnum(j, kFillMethods, ctx));
                })
        .custom("fillOrigin", [](Image& i, const nlohmann::json& j,
                                 LoadContext&) { i.setFillOrigin(j.get<int>()); })
        .custom("fillClockwise", [](Image& i, const nlohmann::json& j,
                                    LoadContext& ctx) { i.setFillClockwise(read<bool>(j, ctx)); })
        .custom("fillAmount", [](Image& i, const nlohmann::json& j,
                                 LoadContext&) { i.setFillAmount(j.get<float>()); })
        .custom("preserveAspect", [](Image& i, const nlohmann::json& j, LoadContext& ctx) {
            i.setPreserveAspect(read<bool>(j, ctx));
        });
}

const ComponentRegistration<Image> registration("Image", describe);

}  // namespace

}  // namespace fz
