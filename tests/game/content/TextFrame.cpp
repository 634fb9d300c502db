#include "tests/game/content/TextFrame.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageGeometry.h"

namespace fizzle::textfit {

namespace {

// A glyph or sprite pixel at least this opaque (of 255) is seen; fainter ones are its
// smoothed edge.
constexpr int kSeenAlpha = 64;
// Reference pixels by which a label's rectangle may pass a shape's and still lie on it, and by
// which a point may pass an edge and still be inside.
constexpr float kEdgeSlack = 0.5f;

// The local-to-reference map of an object: its parents' up to the topmost, which is the
// reference itself.
fz::Affine2 toReference(const fz::Transform& transform) {
    fz::Affine2 m;
    for (const fz::Transform* t = &transform; t->parent(); t = t->parent()) {
        m = fz::Affine2::trs(t->localPosition(), t->localRotation(), t->localScale()) * m;
    }
    return m;
}

const fz::Transform& topmostOf(const fz::Transform& transform) {
    const fz::Transform* t = &transform;
    while (t->parent()) t = t->parent();
    return *t;
}

// The canvas a transform is drawn on (or its topmost object): the screen, to a label on
// nothing else.
const fz::Transform& screenOf(const fz::Transform& transform) {
    for (const fz::Transform* t = &transform; t; t = t->parent()) {
        if (t->gameObject().getComponent<fz::Canvas>()) return *t;
    }
    return topmostOf(transform);
}

// Pixels of a 32-bit ARGB surface at least kSeenAlpha opaque, rows down from its top.
struct PixelBox {
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

PixelBox seenPixels(SDL_Surface* surface) {
    PixelBox box;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (static_cast<int>(row[x] >> 24) < kSeenAlpha) continue;
            box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x),
                   std::max(box.maxY, y)};
        }
    }
    SDL_UnlockSurface(surface);
    return box;
}

// A sprite rasterised at its own size as 32-bit ARGB, kept for the run; null when it cannot
// be read.
SDL_Surface* rasterOf(const fz::Sprite& sprite) {
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    static std::map<std::uint64_t, std::unique_ptr<SDL_Surface, Free>> cache;
    auto known = cache.find(sprite.id());
    if (known != cache.end()) return known->second.get();
    SDL_Surface* raw = sprite.rasterize(1.0f);
    SDL_Surface* surface =
        raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    cache.emplace(sprite.id(), surface);
    return surface;
}

bool seenAt(SDL_Surface* surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return false;
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(surface->pixels) + y * surface->pitch);
    return static_cast<int>(row[x] >> 24) >= kSeenAlpha;
}

// The part of a sprite its opaque pixels cover, as fractions of its size (0 left or bottom,
// 1 right or top); the whole sprite when it cannot be read.
std::pair<fz::Vec2, fz::Vec2> opaqueFraction(const fz::Sprite& sprite) {
    SDL_Surface* surface = rasterOf(sprite);
    if (!surface) return {{0, 0}, {1, 1}};
    PixelBox seen = seenPixels(surface);
    if (seen.empty()) return {{0, 0}, {1, 1}};
    auto w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    return {{static_cast<float>(seen.minX) / w, 1.0f - static_cast<float>(seen.maxY + 1) / h},
            {static_cast<float>(seen.maxX + 1) / w, 1.0f - static_cast<float>(seen.minY) / h}};
}

fz::ImageShape wholeShape(fz::Image& image) {
    fz::ImageShape shape = image.shape();
    shape.fillAmount = 1.0f;
    return shape;
}

fz::Rect boundsOf(const std::vector<fz::UiVertex>& vertices) {
    if (vertices.empty()) return {};
    fz::Vec2 lo = vertices[0].position, hi = lo;
    for (const fz::UiVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Where a fraction of the sprite (0 left or bottom, 1 right or top) lands along one axis of
// the drawn quads: corners keep their size, the middle stretches.
float along(const std::vector<fz::UiVertex>& quads, bool vertical, float uv) {
    auto pick = [vertical](fz::Vec2 v) { return vertical ? v.y : v.x; };
    for (size_t i = 0; i + 6 <= quads.size(); i += 6) {
        float uvLo = pick(quads[i].uv), uvHi = pick(quads[i + 2].uv);
        float lo = pick(quads[i].position), hi = pick(quads[i + 2].position);
        if (uv < uvLo || uv > uvHi || uvHi <= uvLo) continue;
        return lo + (uv - uvLo) / (uvHi - uvLo) * (hi - lo);
    }
    return pick(uv < 0.5f ? quads.front().position : quads[2].position);
}

// The fraction of the sprite drawn at a local position along one axis; negative outside the
// drawn quads.
float fractionAt(const std::vector<fz::UiVertex>& quads, bool vertical, float position) {
    auto pick = [vertical](fz::Vec2 v) { return vertical ? v.y : v.x; };
    for (size_t i = 0; i + 6 <= quads.size(); i += 6) {
        float lo = pick(quads[i].position), hi = pick(quads[i + 2].position);
        if (position < lo || position > hi || hi <= lo) continue;
        float uvLo = pick(quads[i].uv), uvHi = pick(quads[i + 2].uv);
        return uvLo + (position - lo) / (hi - lo) * (uvHi - uvLo);
    }
    return -1.0f;
}

// The part of an image between two fractions of its sprite.
Placed spritePart(fz::Image& image, fz::Vec2 lo, fz::Vec2 hi) {
    std::vector<fz::UiVertex> quads = fz::buildImageGeometry(wholeShape(image));
    if (quads.empty()) return {&image.transform(), {}};
    float left = along(quads, false, lo.x), right = along(quads, false, hi.x);
    float bottom = along(quads, true, lo.y), top = along(quads, true, hi.y);
    return {&image.transform(), {left, bottom, right - left, top - bottom}};
}

// Placed at the same point of their parent (their sizes may differ).
bool sameSpot(const fz::Transform& a, const fz::Transform& b) {
    auto* ra = a.gameObject().getComponent<fz::RectTransform>();
    auto* rb = b.gameObject().getComponent<fz::RectTransform>();
    if (!ra || !rb) return false;
    return ra->anchorMin() == rb->anchorMin() && ra->anchorMax() == rb->anchorMax() &&
           ra->pivot() == rb->pivot() && ra->anchoredPosition() == rb->anchoredPosition();
}

// Whether the image sits in a branch placed like the label's own, below their common
// ancestor: another state of the same spot.
bool isAlternative(const fz::Transform& label, const fz::Transform& image) {
    std::vector<const fz::Transform*> chain;
    for (const fz::Transform* t = &label; t; t = t->parent()) chain.push_back(t);
    const fz::Transform* below = nullptr;
    for (const fz::Transform* t = &image; t; below = t, t = t->parent()) {
        auto at = std::find(chain.begin(), chain.end(), t);
        if (at == chain.end()) continue;
        // t is the common ancestor; compare the branches right under it.
        if (at == chain.begin() || !below) return false;
        return sameSpot(**(at - 1), *below);
    }
    return false;
}

// The extent of a place's corners along an axis.
std::pair<float, float> projected(const Placed& p, fz::Vec2 axis) {
    auto corners = p.corners();
    float lo = dot(corners[0], axis), hi = lo;
    for (fz::Vec2 c : corners) {
        lo = std::min(lo, dot(c, axis));
        hi = std::max(hi, dot(c, axis));
    }
    return {lo, hi};
}

char32_t firstCode(std::string_view utf8, size_t& length) {
    auto lead = static_cast<unsigned char>(utf8[0]);
    length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : 4;
    length = std::min(length, utf8.size());
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) code = (code << 6) | (utf8[k] & 0x3f);
    return code;
}

template <class F>
void forEachCode(std::string_view utf8, F&& f) {
    while (!utf8.empty()) {
        size_t length = 0;
        f(firstCode(utf8, length));
        utf8.remove_prefix(length);
    }
}

// Where the seen pixels of a laid-out block land in the text's rectangle.
Placed inkOf(SDL_Surface* surface, fz::Text& text) {
    PixelBox ink = seenPixels(surface);
    if (ink.empty()) return {&text.transform(), {}};
    fz::Rect block =
        text.blockRect({static_cast<float>(surface->w), static_cast<float>(surface->h)});
    // Surface rows run down from the block's top.
    float top = block.y + block.height;
    return {
        &text.transform(),
        {block.x + static_cast<float>(ink.minX), top - static_cast<float>(ink.maxY + 1),
         static_cast<float>(ink.maxX + 1 - ink.minX), static_cast<float>(ink.maxY + 1 - ink.minY)}};
}

}  // namespace

std::array<fz::Vec2, 4> Placed::corners() const {
    fz::Affine2 m = on ? toReference(*on) : fz::Affine2{};
    return {m.apply(local.min()), m.apply({local.x + local.width, local.y}), m.apply(local.max()),
            m.apply({local.x, local.y + local.height})};
}

Box Placed::bounds() const {
    auto c = corners();
    Box box{c[0].x, c[0].y, c[0].x, c[0].y};
    for (fz::Vec2 p : c) {
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return box;
}

Placed Placed::grown(float across, float up) const {
    if (!on) return *this;
    fz::Vec2 scale = toReference(*on).axisScales();
    float dx = scale.x > 0 ? across / scale.x : 0, dy = scale.y > 0 ? up / scale.y : 0;
    return {on, {local.x - dx, local.y - dy, local.width + 2 * dx, local.height + 2 * dy}};
}

bool holds(const Placed& outer, const Placed& inner) {
    if (!outer.on) return false;
    fz::Affine2 back = toReference(*outer.on).inverse();
    fz::Rect r = outer.local;
    for (fz::Vec2 c : inner.corners()) {
        fz::Vec2 p = back.apply(c);
        if (p.x < r.x - kEdgeSlack || p.x > r.x + r.width + kEdgeSlack || p.y < r.y - kEdgeSlack ||
            p.y > r.y + r.height + kEdgeSlack) {
            return false;
        }
    }
    return true;
}

bool meet(const Placed& a, const Placed& b) {
    if (a.empty() || b.empty()) return false;
    // Two convex quads meet unless an edge direction of one of them separates them.
    for (const Placed* p : {&a, &b}) {
        auto c = p->corners();
        for (int i = 0; i < 2; ++i) {
            fz::Vec2 edge = c[i + 1] - c[i];
            fz::Vec2 axis{-edge.y, edge.x};
            auto [aLo, aHi] = projected(a, axis);
            auto [bLo, bHi] = projected(b, axis);
            if (aHi <= bLo || bHi <= aLo) return false;
        }
    }
    return true;
}

std::string pathOf(const fz::GameObject& object) {
    std::string path = object.name();
    for (const fz::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

Placed drawnPart(fz::Image& image) {
    return {&image.transform(), boundsOf(fz::buildImageGeometry(wholeShape(image)))};
}

Placed contentPart(fz::Image& image) {
    const auto& sprite = image.activeSprite();
    if (!sprite) return drawnPart(image);
    fz::Vec2 size = sprite->pixelSize();
    const fz::SpriteBorder& inset = sprite->content();
    return spritePart(image, {inset.left / size.x, inset.bottom / size.y},
                      {1.0f - inset.right / size.x, 1.0f - inset.top / size.y});
}

Placed opaquePart(fz::Image& image) {
    const auto& sprite = image.activeSprite();
    if (!sprite) return drawnPart(image);
    auto [lo, hi] = opaqueFraction(*sprite);
    return spritePart(image, lo, hi);
}

bool touches(fz::Image& image, const Placed& area) {
    if (!meet(drawnPart(image), area)) return false;
    const auto& sprite = image.activeSprite();
    SDL_Surface* surface = sprite ? rasterOf(*sprite) : nullptr;
    if (!surface) return true;
    std::vector<fz::UiVertex> quads = fz::buildImageGeometry(wholeShape(image));
    fz::Affine2 toImage = toReference(image.transform()).inverse() * toReference(*area.on);
    // Every reference pixel of the area, looked up in the picture.
    fz::Vec2 scale = toReference(*area.on).axisScales();
    float stepX = scale.x > 0 ? 1.0f / scale.x : 1.0f, stepY = scale.y > 0 ? 1.0f / scale.y : 1.0f;
    for (float y = area.local.y; y <= area.local.y + area.local.height; y += stepY) {
        for (float x = area.local.x; x <= area.local.x + area.local.width; x += stepX) {
            fz::Vec2 at = toImage.apply({x, y});
            float u = fractionAt(quads, false, at.x), v = fractionAt(quads, true, at.y);
            if (u < 0 || v < 0) continue;
            int px = static_cast<int>(u * static_cast<float>(surface->w));
            int py = static_cast<int>((1.0f - v) * static_cast<float>(surface->h));
            if (seenAt(surface, px, py)) return true;
        }
    }
    return false;
}

bool isShape(const fz::Image& image) {
    return image.color().a > 0.0f && image.type() != fz::Image::Type::Filled;
}

bool shows(const fz::Image& image, std::span<const char* const> sprites) {
    const auto& sprite = image.activeSprite();
    return sprite && std::any_of(sprites.begin(), sprites.end(),
                                 [&](const char* name) { return sprite->name() == name; });
}

fz::Image* frameOf(fz::Text& text, const std::function<bool(const fz::Image&)>& passedOver) {
    fz::Rect r = text.layoutRect();
    Placed centre{&text.transform(), {r.center().x, r.center().y, 0, 0}};
    Placed whole{&text.transform(), r};
    auto holding = [&](fz::GameObject& object, const Placed& part) -> fz::Image* {
        for (fz::Image* image : object.getComponents<fz::Image>()) {
            if (!isShape(*image) || passedOver(*image)) continue;
            if (holds(drawnPart(*image), part)) return image;
        }
        return nullptr;
    };
    for (fz::Transform* node = &text.transform(); node; node = node->parent()) {
        // Under its own object's graphic, the label's centre is enough; a picture beside it in
        // the tree must hold it whole.
        if (fz::Image* own = holding(node->gameObject(), centre)) return own;
        fz::Transform* parent = node->parent();
        if (!parent) break;
        const auto& siblings = parent->children();
        auto at = std::find(siblings.begin(), siblings.end(), node);
        while (at != siblings.begin()) {
            --at;
            if (fz::Image* beneath = holding((*at)->gameObject(), whole)) return beneath;
        }
    }
    return nullptr;
}

Placed insideOf(fz::Text& text, fz::Image* frame) {
    if (frame) return contentPart(*frame);
    const fz::Transform& screen = screenOf(text.transform());
    auto* rect = screen.gameObject().getComponent<fz::RectTransform>();
    return {&screen, rect ? rect->rect() : fz::Rect{}};
}

std::vector<fz::Image*> neighboursOf(fz::Text& text, fz::Image* frame) {
    const fz::Transform* scope = &screenOf(text.transform());
    if (frame) {
        const fz::Transform& holder = frame->transform();
        scope = holder.parent() ? holder.parent() : &holder;
    }
    // In drawing order: parents before children, siblings in order.
    std::vector<fz::Image*> drawn;
    std::vector<const fz::Transform*> stack{scope};
    while (!stack.empty()) {
        const fz::Transform* t = stack.back();
        stack.pop_back();
        for (fz::Image* image : t->gameObject().getComponents<fz::Image>()) drawn.push_back(image);
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // What lies beneath the frame is hidden by it wherever the label may be.
    auto after = std::find(drawn.begin(), drawn.end(), frame);
    after = after == drawn.end() ? drawn.begin() : after + 1;
    std::vector<fz::Image*> found;
    for (auto it = after; it != drawn.end(); ++it) {
        fz::Image* image = *it;
        if (!isShape(*image) || isAlternative(text.transform(), image->transform())) continue;
        found.push_back(image);
    }
    return found;
}

LaidOut layOut(fz::Text& text) {
    LaidOut out;
    out.ink.on = &text.transform();
    out.fontSize = text.fittedFontSize();
    if (text.text().empty()) return out;
    fz::TextStyle style = text.drawnStyle(1.0f);
    if (SDL_Surface* surface = fz::renderText(text.text(), style, 1.0f)) {
        out.ink = inkOf(surface, text);
        SDL_FreeSurface(surface);
    }
    // The lines of each paragraph, broken as renderText breaks them.
    int pixels = std::clamp(static_cast<int>(std::lround(style.size)), 1, 512);
    TTF_Font* font = fz::Fonts::get(style.font, pixels);
    if (!font) return out;
    int wrap = static_cast<int>(std::floor(style.wrapWidth));
    std::string_view rest = text.text();
    while (true) {
        size_t newline = rest.find('\n');
        out.paragraphs.push_back(
            fz::breakLines(font, rest.substr(0, newline), wrap, style.lineSpacing).lines);
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    return out;
}

int visibleLength(const std::string& utf8) {
    int count = 0;
    forEachCode(utf8, [&](char32_t c) { count += c == ' ' || c == '\t' || c == 0x3000 ? 0 : 1; });
    return count;
}

bool hasCjk(const std::string& utf8) {
    bool found = false;
    forEachCode(utf8, [&](char32_t c) {
        found = found || (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
                (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
    });
    return found;
}

}  // namespace fizzle::textfit
