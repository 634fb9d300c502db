/*
 * Turns a sprite, a draw mode and an optional set size into tinted quads for the 2D renderer.
 * Drawing and bounds() both start from localRect(), which lays the rectangle around the pivot at
 * the local origin. The component stands in the render queue from onEnable() to onDisable(), and
 * the registration at the end lets scene data fill its private fields.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderFieldReaders.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteField.h"

namespace fz {

Vec2 SpriteRenderer::size() const {
    if (hasSize_) return size_;
    return sprite_ ? sprite_->size() : Vec2{};
}

void SpriteRenderer::setSize(Vec2 size) {
    size_ = size;
    hasSize_ = true;
}

void SpriteRenderer::localRect(Vec2& min, Vec2& size) const {
    // The sprite must not be null here; bounds() and draw() check that first. The explicit this is
    // needed because the parameter hides size().
    size = drawMode_ == DrawMode::Simple ? sprite_->size() : this->size();
    // A 2 by 1 rectangle with its pivot at (0.5, 0) gets min (-1, 0).
    min = -scaled(sprite_->pivot(), size);
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (!sprite_) return {t.position(), {}};
    Vec2 min, size;
    localRect(min, size);
    // Under rotation any corner can be the extreme one, so all four are transformed. The result is
    // stored as centre and half extents.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 corner : {min, min + Vec2{size.x, 0}, min + size, min + Vec2{0, size.y}}) {
        Vec2 w = t.transformPoint(corner);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SpriteRenderer::onEnable() {
    joinRenderQueue(gameObject().scene().engine());
}

void SpriteRenderer::onDisable() {
    leaveRenderQueue();
}

void SpriteRenderer::draw(RenderContext& context) {
    if (!sprite_ || !context.camera() || color_.a <= 0.0f) return;
    Vec2 min, size;
    localRect(min, size);
    auto quads = buildSpriteQuads(*sprite_, drawMode_, min, size, 1.0f / sprite_->pixelsPerUnit());
    // Mirroring happens around the pivot, which is the local origin.
    Affine2 flip = Affine2::scaling({flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f});
    // The flip is the right-hand factor, so it acts on local points before the object's transform
    // does.
    context.renderer().drawSpriteQuads(*sprite_, quads, context.localToScreen(transform()) * flip,
                                       color_);
}

template <>
struct RenderComponentFields<SpriteRenderer> {
    static void describe(ComponentRegistry::Builder<SpriteRenderer>& type) {
        type.field("sprite", &SpriteRenderer::sprite_)
            .field("color", &SpriteRenderer::color_)
            .field("flipX", &SpriteRenderer::flipX_)
            .field("flipY", &SpriteRenderer::flipY_)
            .field("sortingOrder", &SpriteRenderer::sortingOrder_)
            .custom("drawMode",
                    [](SpriteRenderer& r, const nlohmann::json& j, LoadContext&) {
                        r.setDrawMode(detail::enumValue<SpriteDrawMode>(
                            j, {{"Simple", SpriteDrawMode::Simple},
                                {"Sliced", SpriteDrawMode::Sliced},
                                {"Tiled", SpriteDrawMode::Tiled}}));
                    })
            .custom("size", [](SpriteRenderer& r, const nlohmann::json& j, LoadContext& ctx) {
                // Goes through setSize() so that hasSize_ is set as well; without it size() would
                // ignore the loaded value.
                Vec2 size;
                FieldCodec<Vec2>::read(j, size, ctx);
                r.setSize(size);
            });
    }
};

namespace {
const ComponentRegistration<SpriteRenderer> registration(
    "SpriteRenderer", RenderComponentFields<SpriteRenderer>::describe);
}  // namespace

}  // namespace fz
