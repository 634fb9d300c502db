/*
 * Lays the sprites side by side from 0, then shifts each by the position modulo the strip's width
 * and wraps those that leave one end round to the other. Both passes use the same filter, so a
 * missing renderer or one without a sprite takes no room. The layout is rebuilt on each call, so
 * it follows changed sprites.
 */
#include "game/play/scenery/SpriteCycle.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace fizzle {

namespace {

// The renderers that take part: present and showing a sprite.
template <class F>
void forEachSprite(const std::vector<fz::Ref<fz::SpriteRenderer>>& renderers, F&& call) {
    for (const auto& ref : renderers) {
        fz::SpriteRenderer* renderer = ref.get();
        if (renderer && renderer->sprite()) call(*renderer, renderer->sprite()->bounds().size().x);
    }
}

}  // namespace

void SpriteCycle::awake() {
    setPosition(0.0f);
}

void SpriteCycle::setPosition(float p) {
    if (!std::isfinite(p)) return;
    float scaleX = transform().localScale().x;
    if (scaleX > 0.0f) p /= scaleX;
    mPosition = p;

    // Lay the strip out from 0, each sprite right after the one before it.
    std::vector<float> laidOut;
    float sum = 0.0f;
    forEachSprite(spriteRenderers, [&](fz::SpriteRenderer& renderer, float width) {
        renderer.transform().setLocalPosition({sum, 0.0f});
        laidOut.push_back(sum);
        sum += width;
    });
    totalWidth = sum;
    if (totalWidth <= 0.0f) return;  // nothing wide enough to wrap

    // fmod keeps the sign of mPosition, so the shift is less than one strip width either way and a
    // single wrap is enough. Three sprites 10 wide at position -25: the shift is -25, x becomes
    // -25, -15 and -5, and the first two wrap to 5 and 15.
    float shift = std::fmod(mPosition, totalWidth);
    size_t index = 0;
    forEachSprite(spriteRenderers, [&](fz::SpriteRenderer& renderer, float width) {
        float x = laidOut[index++] + shift;
        if (x <= -width) {
            x += totalWidth;
        } else if (x > totalWidth) {
            x -= totalWidth;
        }
        // Applied after the wrap: with a width of 30, an offset of 0.5 moves every sprite 15 to
        // the left.
        x -= offset * totalWidth;
        renderer.transform().setLocalPosition({x, 0.0f});
    });
}

namespace {
const fz::ComponentRegistration<SpriteCycle> registration("SpriteCycle", [](auto& type) {
    type.field("spriteRenderers", &SpriteCycle::spriteRenderers)
        .field("offset", &SpriteCycle::offset);
});
}  // namespace

}  // namespace fizzle
