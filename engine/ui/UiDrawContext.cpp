/*
 * Turns widget geometry into draw calls on the renderer. Each draw maps local points to world,
 * then to screen, then through the pushed scales, giving logical pixels with y up; drawTriangles
 * itself flips them for SDL. Scales and clips live on two stacks whose top entry already combines
 * everything below it, so only the top is ever applied. Each push needs its pop, in nested order.
 */
#include "engine/ui/UiDrawContext.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

namespace fz {

namespace {

SDL_Color toSdl(Color c) {
    auto channel = [](float v) {
        // Adding 0.5 before the cast rounds to nearest instead of down: 0.5 becomes 128, and the
        // clamp keeps 1.0 at 255.
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 30
    // yield x 20 and width 0.
    return ScreenRect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

}  // namespace

Affine2 localToWorld(const Transform& transform) {
    return Affine2::trs(transform.position(), transform.rotation(), transform.lossyScale());
}

UiDrawContext::UiDrawContext(Renderer2D& renderer, const Canvas& canvas)
    : renderer_(renderer), worldToScreen_(canvas.worldToScreenMatrix()) {}

UiDrawContext::~UiDrawContext() {
    // The renderer outlives this context, so a clip still pushed must be lifted or it would limit
    // later drawing.
    if (!clips_.empty()) renderer_.setClip(std::nullopt);
}

Affine2 UiDrawContext::localToScreen(const Transform& transform) const {
    // Products apply right to left, so the pushed scale comes last and works on screen points.
    Affine2 m = worldToScreen_ * localToWorld(transform);
    return post_.empty() ? m : post_.back() * m;
}

float UiDrawContext::pixelsPerUnit(const Transform& transform) const {
    return localToScreen(transform).axisScales().y;
}

void UiDrawContext::drawTriangles(const Transform& transform, const Sprite* sprite,
                                  std::span<const UiVertex> triangles, Color color) {
    if (triangles.empty() || color.a <= 0.0f) return;
    Affine2 m = localToScreen(transform);
    SDL_Texture* texture = nullptr;
    if (sprite) {
        // Raster the sprite for the largest stretch any vertex pair shows, so an SVG stays
        // crisp; bitmaps come at their own size whatever is asked.
        Vec2 lo = triangles[0].position, hi = lo;
        for (const UiVertex& v : triangles) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        Vec2 axes = m.axisScales();
        Vec2 px = sprite->pixelSize();
        float scale = std::max(axes.x, axes.y);
        // A shape 100 units wide at 2 pixels per unit, over a sprite 50 pixels wide, asks for 2 *
        // 100 / 50 = 4. A sprite without size skips the division.
        if (px.x > 0 && px.y > 0)
            scale = std::max({scale, axes.x * (hi.x - lo.x) / px.x, axes.y * (hi.y - lo.y) / px.y});
        texture = renderer_.spriteTexture(*sprite, scale);
        if (!texture) return;
    }
    // The renderer's own conversion: logical pixels, y up, to target pixels, y down.
    float s = renderer_.pixelScale();
    float height = Screen::height();
    SDL_Color c = toSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(triangles.size());
    auto flipped = [](Vec2 uv) { return Vec2{uv.x, 1.0f - uv.y}; };
    for (size_t i = 0; i < triangles.size(); ++i) {
        // A quad (a, b, c, a, c, d) of a textured image is copied whole when it can be.
        if (texture && i % 6 == 0 && i + 6 <= triangles.size() &&
            triangles[i + 3].position == triangles[i].position &&
            triangles[i + 4].position == triangles[i + 2].position) {
            // Entries 3 and 4 repeat a and c, so the four distinct corners are 0, 1, 2 and 5.
            const UiVertex* q = &triangles[i];
            const Vec2 corners[4] = {m.apply(q[0].position), m.apply(q[1].position),
                                     m.apply(q[2].position), m.apply(q[5].position)};
            const Vec2 uvs[4] = {flipped(q[0].uv), flipped(q[1].uv), flipped(q[2].uv),
                                 flipped(q[5].uv)};
            if (renderer_.copyRectangle(texture, corners, uvs, color)) {
                // With the loop's own increment this passes all six vertices. If the copy is
                // refused, they are added one by one as ordinary triangles.
                i += 5;
                continue;
            }
        }
        Vec2 p = m.apply(triangles[i].position);
        vertices.push_back(
            {{p.x * s, (height - p.y) * s}, c, {triangles[i].uv.x, 1.0f - triangles[i].uv.y}});
    }
    // Nothing is left when every quad was copied whole.
    if (vertices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_.sdl(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_.sdl(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void UiDrawContext::drawTextImage(const Transform& transform, const TextImage& image,
                                  const Rect& rect, Color color) {
    if (!image.texture || color.a <= 0.0f) return;
    Affine2 m = localToScreen(transform);
    Quad corners{m.apply(rect.min()), m.apply({rect.x + rect.width, rect.y}), m.apply(rect.max()),
                 m.apply({rect.x, rect.y + rect.height})};
    renderer_.drawTexture(image.texture, corners, {0, 0}, {1, 1}, color);
}

// Moves the centre to the origin, scales, and moves back: factor 0.9 about x 100 takes 200 to 190.
// Enclosing scales apply first, so the centre is a point on the already scaled screen.
void UiDrawContext::pushScale(Vec2 screenCentre, float factor) {
    Affine2 scale = Affine2::translation(screenCentre) * Affine2::scaling({factor, factor}) *
                    Affine2::translation(-screenCentre);
    post_.push_back(post_.empty() ? scale : scale * post_.back());
}

void UiDrawContext::popScale() {
    if (!post_.empty()) post_.pop_back();
}

void UiDrawContext::pushClip(const ScreenRect& rect) {
    // Intersecting with the top alone is enough, because it already lies within all outer clips.
    clips_.push_back(clips_.empty() ? rect : intersect(clips_.back(), rect));
    applyClip();
}

void UiDrawContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void UiDrawContext::applyClip() {
    renderer_.setClip(clips_.empty() ? std::nullopt : std::optional<ScreenRect>(clips_.back()));
}

}  // namespace fz
