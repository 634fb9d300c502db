#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/RenderItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"

namespace fz {

// Draws a sprite at its object's transform, with its pivot at the object's position.
// Sliced and Tiled draw at a set size (world units) with the sprite's borders kept.
class SpriteRenderer : public Behaviour, public RenderItem {
public:
    using DrawMode = SpriteDrawMode;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    int sortingOrder() const override { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    // The drawn size in local units: the set size, or the sprite's own until one is set.
    // Simple mode always draws the sprite's own size.
    Vec2 size() const;
    void setSize(Vec2 size);

    // The world box around what is drawn; an empty box at the position without a sprite.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void draw(RenderContext& context) override;

private:
    template <class T>
    friend struct RenderComponentFields;
    // The drawn rectangle in local units: lower-left corner and size.
    void localRect(Vec2& min, Vec2& size) const;

    std::shared_ptr<const Sprite> sprite_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    DrawMode drawMode_ = DrawMode::Simple;
    Vec2 size_;
    bool hasSize_ = false;
};

}  // namespace fz
