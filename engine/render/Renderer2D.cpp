#include "engine/render/Renderer2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/window/Window.h"
#include "engine/render/DrawRecording.h"
#include "engine/render/Sprite.h"

namespace fz {

namespace {

// Longest side, in pixels, that a vector sprite is rasterised to.
constexpr float kMaxTexturePixels = 4096.0f;
// Four steps double the size, so neighbouring rasters differ by a factor of about 1.19.
constexpr int kStepsPerOctave = 4;
constexpr int kDotSize = 64;

Uint8 channel(float value) {
    // Clamped before scaling because a float outside the range of Uint8 cannot be converted
    // meaningfully. 0.5 becomes 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

std::uint64_t spriteKey(const Sprite& sprite, int step) {
    // The low eight bits hold the step and the rest the sprite id. Steps run from -40 to 20,
    // stored as 88 to 148, so they cannot spill into the id; widening the step range must keep
    // that true.
    return (sprite.id() << 8) | static_cast<std::uint64_t>(step + 128);
}

// The raster step of a vector sprite drawn at scale: 2^(step/4) times its natural size,
// at least as large as asked (so it is only ever scaled down) and within the texture limit.
int vectorStep(const Sprite& sprite, float scale) {
    float largest = std::max(sprite.pixelSize().x, sprite.pixelSize().y);
    // Rounds up to the next step: scale 1.5 gives 2.34, hence step 3, a raster at 1.68 times
    // natural size. The small subtraction keeps a scale that is a hair above an exact step from
    // jumping to the next one, and the lower bound on scale keeps log2 away from zero.
    int step =
        static_cast<int>(std::ceil(kStepsPerOctave * std::log2(std::max(scale, 1e-3f)) - 1e-3f));
    // Limits rasters to between 1/1024 and 32 times natural size.
    step = std::clamp(step, -40, 20);
    // A sprite 1000 pixels long asked for at step 20 would need 32000 pixels; the loop walks down
    // to step 8, which gives 4000. Beyond that the texture is stretched when drawn.
    while (step > -40 &&
           largest * std::exp2(static_cast<float>(step) / kStepsPerOctave) > kMaxTexturePixels) {
        --step;
    }
    return step;
}

// Everything that shapes the rendered image goes into the key, in target pixels, so a change of
// pixel scale makes new entries. Size is kept to a sixteenth of a pixel: size 12 at scale 2 is
// stored as 384. Separators stop neighbouring numbers from running together. Colour is left out
// because it is applied when drawing.
std::string textKey(std::string_view text, const TextStyle& style, float pixelScale) {
    std::string key = style.font;
    key += '\x1f';
    key += std::to_string(std::lround(style.size * pixelScale * 16.0f));
    key += '\x1f';
    key += std::to_string(std::lround(style.wrapWidth * pixelScale));
    key += '\x1f';
    key += std::to_string(static_cast<int>(style.align));
    key += '\x1f';
    key += std::to_string(std::lround(style.lineSpacing * 1000.0f));
    key += '\x1f';
    key += text;
    return key;
}

SDL_FRect wholePixels(const SDL_FRect& r) {
    float left = std::round(r.x), top = std::round(r.y);
    return {left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}

}  // namespace

// The SDL renderer is borrowed from the window, which must outlive this object.
Renderer2D::Renderer2D(Window& window) : window_(window), renderer_(window.renderer()) {}

Renderer2D::~Renderer2D() {
    // Entries may hold a null texture from a failed load, hence the checks. This has to run while
    // the SDL renderer still exists, since destroying that renderer frees its textures too.
    for (auto& [key, entry] : sprites_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : texts_) {
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
    }
    if (dot_) SDL_DestroyTexture(dot_);
}

float Renderer2D::pixelScale() const {
    return window_.pixelScale();
}

void Renderer2D::beginFrame(Color clear) {
    // Advanced before any drawing, so that textures used in this frame are stamped with its
    // number.
    ++frame_;
    window_.bindTarget();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The clear is opaque whatever alpha the caller passes.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    if (recording_) recording_->add(DrawRecording::Call::Kind::clear).color = c;
}

void Renderer2D::endFrame() {
    std::erase_if(sprites_, [this](auto& item) {
        // With a limit of N, a texture last used in frame 10 survives the end of frame 10 + N and
        // goes at the end of the next one. One used in this frame has a difference of 0.
        if (frame_ - item.second.lastUsed <= kKeepSpriteFrames) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
    std::erase_if(texts_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kKeepTextFrames) return false;
        if (item.second.image.texture) SDL_DestroyTexture(item.second.image.texture);
        return true;
    });
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL batches draw commands; this sends them to the target. Presenting the result is not done
    // here.
    SDL_RenderFlush(renderer_);
}

// Counts live textures only, so cached failures do not add to it.
int Renderer2D::textureCount() const {
    int count = dot_ ? 1 : 0;
    for (const auto& entry : sprites_) count += entry.second.texture ? 1 : 0;
    for (const auto& entry : texts_) count += entry.second.image.texture ? 1 : 0;
    return count;
}

void Renderer2D::setClip(std::optional<ScreenRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (recording_) recording_->add(DrawRecording::Call::Kind::clip);
        return;
    }
    float s = pixelScale();
    // The rectangle's y is its lower edge, while SDL wants the top edge measured from above. On a
    // screen 600 high, y 100 and height 200 give a top of 300, or 600 target pixels at scale 2.
    float top = Screen::height() - clip->y - clip->height;
    SDL_Rect r{static_cast<int>(std::floor(clip->x * s)), static_cast<int>(std::floor(top * s)),
               static_cast<int>(std::ceil(clip->width * s)),
               static_cast<int>(std::ceil(clip->height * s))};
    SDL_RenderSetClipRect(renderer_, &r);
    if (recording_) recording_->add(DrawRecording::Call::Kind::clip).clip = r;
}

// On a screen 600 high at scale 2, (10, 100) becomes (20, 1000).
Vec2 Renderer2D::toTarget(Vec2 screen) const {
    float s = pixelScale();
    return {screen.x * s, (Screen::height() - screen.y) * s};
}

// The one way to SDL for triangles. There must be a colour for each point, and indices must refer
// to existing points; missing uvs become (0, 0). A null texture gives plain colour.
void Renderer2D::geometry(SDL_Texture* texture, std::span<const Vec2> points,
                          std::span<const Vec2> uvs, std::span<const Color> colors,
                          std::span<const int> indices) {
    vertices_.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = toTarget(points[i]);
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        vertices_.push_back({{p.x, p.y}, toSdl(colors[i]), {uv.x, uv.y}});
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices.data(), static_cast<int>(indices.size()));
    if (recording_) {
        DrawRecording::Call& call = recording_->add(DrawRecording::Call::Kind::geometry);
        call.texture = texture;
        // Copied, because vertices_ is a scratch buffer that the next call overwrites.
        call.vertices = vertices_;
        call.indices.assign(indices.begin(), indices.end());
    }
}

bool Renderer2D::copyRectangle(SDL_Texture* texture, const Vec2 (&points)[4], const Vec2 (&uvs)[4],
                               Color color) {
    Vec2 p0 = toTarget(points[0]), p1 = toTarget(points[1]), p3 = toTarget(points[3]);
    Vec2 across = p1 - p0, down = p3 - p0;
    float width = across.length(), height = down.length();
    if (width < 1e-3f || height < 1e-3f) return true;  // nothing to draw
    if (std::abs(dot(across, down)) > 1e-3f * width * height) return false;
    // The texture rectangle, in texels; uv v runs down here.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = std::min(uvs[0].x, uvs[1].x), u1 = std::max(uvs[0].x, uvs[1].x);
    float v0 = std::min(uvs[0].y, uvs[3].y), v1 = std::max(uvs[0].y, uvs[3].y);
    SDL_Rect source{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                    static_cast<int>(std::lround((u1 - u0) * tw)),
                    static_cast<int>(std::lround((v1 - v0) * th))};
    if (source.w <= 0 || source.h <= 0) return true;
    // Mirroring: by the uv directions, then by the handedness of the screen quad.
    bool mirrorX = uvs[1].x < uvs[0].x, mirrorY = uvs[3].y < uvs[0].y;
    if (cross(across, down) < 0.0f) mirrorY = !mirrorY;
    Vec2 centre = (p0 + toTarget(points[2])) * 0.5f;
    SDL_FRect target{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    // Unturned, the rectangle goes to whole target pixels by its rounded edges: a backend
    // that cuts the corner and the size to whole pixels apart (SDL's software renderer)
    // would leave a see-through line between two pieces of a sliced image.
    if (across.y == 0.0f) target = wholePixels(target);
    double angle = std::atan2(across.y, across.x) * kRadToDeg;
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_Color c = toSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    if (recording_) {
        DrawRecording::Call& call = recording_->add(DrawRecording::Call::Kind::copy);
        call.texture = texture;
        call.source = source;
        call.target = target;
        call.angle = angle;
        call.flip = static_cast<SDL_RendererFlip>(flip);
        call.color = c;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void Renderer2D::fillRect(const ScreenRect& rect, Color color) {
    fillQuad({Vec2{rect.x, rect.y}, Vec2{rect.x + rect.width, rect.y},
              Vec2{rect.x + rect.width, rect.y + rect.height}, Vec2{rect.x, rect.y + rect.height}},
             color);
}

void Renderer2D::fillQuad(const Quad& corners, Color color) {
    const std::array<Color, 4> colors{color, color, color, color};
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be given
    // in order round the quad.
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    geometry(nullptr, corners, {}, colors, indices);
}

void Renderer2D::drawLine(Vec2 from, Vec2 to, float width, Color color) {
    drawLine(from, to, width, width, color, color);
}

void Renderer2D::drawLine(Vec2 from, Vec2 to, float widthFrom, float widthTo, Color colorFrom,
                          Color colorTo) {
    Vec2 along = to - from;
    float length = along.length();
    // So short a line has no usable direction, and the normal below divides by the length.
    if (length < 1e-6f) return;
    // Thinner than a target pixel: one pixel wide, fainter in proportion, so it never vanishes.
    float thinnest = 1.0f / pixelScale();
    auto widen = [thinnest](float& width, Color& color) {
        if (width >= thinnest) return;
        // At pixel scale 2 the thinnest width is 0.5, so a width of 0.1 is drawn 0.5 wide at a
        // fifth of its alpha. A zero or negative width ends fully transparent.
        color.a *= std::max(width, 0.0f) / thinnest;
        width = thinnest;
    };
    widen(widthFrom, colorFrom);
    widen(widthTo, colorTo);
    // Each end is pushed out by half its own width along this normal, which lets the line taper.
    // The colours below follow the same corner order: from, to, to, from.
    Vec2 normal = Vec2{-along.y, along.x} / length;
    const Quad corners{from - normal * (widthFrom * 0.5f), to - normal * (widthTo * 0.5f),
                       to + normal * (widthTo * 0.5f), from + normal * (widthFrom * 0.5f)};
    const std::array<Color, 4> colors{colorFrom, colorTo, colorTo, colorFrom};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    geometry(nullptr, corners, {}, colors, indices);
}

void Renderer2D::fillCircle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f) return;
    // The count follows the size in target pixels: a radius of 40 gives 30 segments. Small circles
    // keep 12, and from a radius of 128 pixels the count stays at 96.
    int segments = std::clamp(static_cast<int>(radius * pixelScale() * 0.75f), 12, 96);
    std::vector<Vec2> points{center};
    std::vector<int> indices;
    for (int i = 0; i < segments; ++i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
        // Point 0 is the centre, so rim points start at 1. The remainder joins the last segment
        // back to rim point 1.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
    }
    std::vector<Color> colors(points.size(), color);
    geometry(nullptr, points, {}, colors, indices);
}

void Renderer2D::drawTexture(SDL_Texture* texture, const Quad& corners, Vec2 uvMin, Vec2 uvMax,
                             Color color) {
    if (!texture) return;
    // uv arrive with y up; SDL's texture rows run down.
    const Vec2 uvs[4] = {Vec2{uvMin.x, 1.0f - uvMin.y}, Vec2{uvMax.x, 1.0f - uvMin.y},
                         Vec2{uvMax.x, 1.0f - uvMax.y}, Vec2{uvMin.x, 1.0f - uvMax.y}};
    const Vec2 points[4] = {corners[0], corners[1], corners[2], corners[3]};
    // A skewed quad falls through to two textured triangles.
    if (copyRectangle(texture, points, uvs, color)) return;
    const std::array<Color, 4> colors{color, color, color, color};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    geometry(texture, corners, uvs, colors, indices);
}

void Renderer2D::drawTriangles(SDL_Texture* texture, std::span<const Vec2> points,
                               std::span<const Vec2> uvs, std::span<const int> indices,
                               Color color) {
    for (int index : indices) {
        // One index out of range drops the whole mesh before anything is drawn.
        if (index < 0 || static_cast<size_t>(index) >= points.size()) return;
    }
    std::vector<Vec2> flipped;
    flipped.reserve(uvs.size());
    for (Vec2 uv : uvs) flipped.push_back({uv.x, 1.0f - uv.y});
    std::vector<Color> colors(points.size(), color);
    geometry(texture, points, flipped, colors, indices);
}

// Leaves the surface for the caller to free. Null in or a failed upload gives null out, which the
// caches store as it is.
SDL_Texture* Renderer2D::makeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Bitmap sprites use step 0 and so have one cache entry. Vector sprites get an entry for each step
// drawn, so zooming builds several, and endFrame later removes those no longer used.
SDL_Texture* Renderer2D::spriteTexture(const Sprite& sprite, float screenPixelsPerSpritePixel) {
    int step =
        sprite.isVector() ? vectorStep(sprite, screenPixelsPerSpritePixel * pixelScale()) : 0;
    std::uint64_t key = spriteKey(sprite, step);
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        float scale = std::exp2(static_cast<float>(step) / kStepsPerOctave);
        // The returned surface is this function's to free, whether or not the upload works.
        SDL_Surface* surface = sprite.rasterize(scale);
        // A failure is kept too, so a broken picture is not decoded again every frame.
        it = sprites_.emplace(key, CachedTexture{makeTexture(surface), frame_}).first;
        if (surface) SDL_FreeSurface(surface);
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

// Draws several parts of one sprite from a single texture, chosen sharp enough for the part that
// is stretched most.
void Renderer2D::drawSpriteQuads(const Sprite& sprite, std::span<const SpriteQuad> quads,
                                 const Affine2& localToScreen, Color color) {
    if (quads.empty()) return;
    Vec2 axis = localToScreen.axisScales();
    Vec2 px = sprite.pixelSize();
    float needed = 0.0f;
    for (const auto& q : quads) {
        float du = (q.uvMax.x - q.uvMin.x) * px.x, dv = (q.uvMax.y - q.uvMin.y) * px.y;
        // Screen pixels per sprite pixel: at 32 pixels per unit, a quad 2 units wide showing 128
        // sprite pixels needs 0.5. A part with no uv extent is skipped, which also avoids dividing
        // by zero.
        if (du > 0.0f) needed = std::max(needed, axis.x * (q.max.x - q.min.x) / du);
        if (dv > 0.0f) needed = std::max(needed, axis.y * (q.max.y - q.min.y) / dv);
    }
    SDL_Texture* texture = spriteTexture(sprite, needed);
    if (!texture) return;
    std::vector<Vec2> points, uvs;
    std::vector<int> indices;
    for (const auto& q : quads) {
        const Vec2 corners[4] = {
            localToScreen.apply(q.min), localToScreen.apply({q.max.x, q.min.y}),
            localToScreen.apply(q.max), localToScreen.apply({q.min.x, q.max.y})};
        const Vec2 quadUvs[4] = {
            Vec2{q.uvMin.x, 1.0f - q.uvMin.y}, Vec2{q.uvMax.x, 1.0f - q.uvMin.y},
            Vec2{q.uvMax.x, 1.0f - q.uvMax.y}, Vec2{q.uvMin.x, 1.0f - q.uvMax.y}};
        // Rectangles are drawn at once. Under a skewing map the quads are gathered instead and
        // sent together after the loop.
        if (copyRectangle(texture, corners, quadUvs, color)) continue;
        // Indices count from the points already gathered, so the second gathered quad starts at 4.
        int base = static_cast<int>(points.size());
        points.insert(points.end(),
                      {localToScreen.apply(q.min), localToScreen.apply({q.max.x, q.min.y}),
                       localToScreen.apply(q.max), localToScreen.apply({q.min.x, q.max.y})});
        uvs.insert(uvs.end(),
                   {Vec2{q.uvMin.x, 1.0f - q.uvMin.y}, Vec2{q.uvMax.x, 1.0f - q.uvMin.y},
                    Vec2{q.uvMax.x, 1.0f - q.uvMax.y}, Vec2{q.uvMin.x, 1.0f - q.uvMax.y}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::vector<Color> colors(points.size(), color);
    geometry(texture, points, uvs, colors, indices);
}

void Renderer2D::drawSprite(const Sprite& sprite, Vec2 position, float rotation, Vec2 size,
                            Color color, bool flipX, bool flipY) {
    // Places the pivot at the local origin: pivot (0.5, 0) with size (2, 4) spans (-1, 0) to (1,
    // 4). The negative scales below therefore mirror about the pivot, leaving position fixed.
    const SpriteQuad quad{-scaled(sprite.pivot(), size), scaled(Vec2{1, 1} - sprite.pivot(), size)};
    Affine2 map = Affine2::trs(position, rotation, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    drawSpriteQuads(sprite, std::span(&quad, 1), map, color);
}

SDL_Texture* Renderer2D::dotTexture() {
    // Built on first use and held outside the sprite cache, so endFrame does not evict it. A
    // failed build leaves dot_ null and is tried again on the next call.
    if (dot_) return dot_;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float half = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            // Distance of the pixel's centre from the middle of the texture, where 1 is the edge
            // of the inscribed circle.
            float r = Vec2{x + 0.5f - half, y + 0.5f - half}.length() / half;
            // Solid in the middle, fading out over the outer part.
            float t = std::clamp((r - 0.5f) / 0.5f, 0.0f, 1.0f);
            // Smoothstep gives the fade a soft start and finish: at r 0.75, t is 0.5 and alpha
            // 0.5. Corners beyond the circle clamp to 0.
            float alpha = 1.0f - t * t * (3.0f - 2.0f * t);
            // Pitch is in bytes and may include row padding, so it is divided by four to step in
            // pixels. The dot is white, which lets the vertex colour tint it.
            pixels[y * (surface->pitch / 4) + x] =
                (static_cast<Uint32>(channel(alpha)) << 24) | 0xffffffu;
        }
    }
    dot_ = makeTexture(surface);
    SDL_FreeSurface(surface);
    return dot_;
}

// Sends a whole set of axis-aligned quads in one triangle call, with the soft dot standing in when
// there is no sprite.
void Renderer2D::drawBatch(const Sprite* sprite, std::span<const BatchQuad> quads) {
    if (quads.empty()) return;
    SDL_Texture* texture = nullptr;
    if (sprite) {
        float largest = 0.0f;
        for (const auto& q : quads) largest = std::max({largest, q.halfSize.x, q.halfSize.y});
        // The floor of 1 keeps the division below away from zero. A largest half size of 16 on a
        // sprite 64 pixels long asks for scale 0.5.
        float spritePixels = std::max({sprite->pixelSize().x, sprite->pixelSize().y, 1.0f});
        texture = spriteTexture(*sprite, largest * 2.0f / spritePixels);
    } else {
        texture = dotTexture();
    }
    if (!texture) return;
    std::vector<Vec2> points, uvs;
    std::vector<Color> colors;
    std::vector<int> indices;
    points.reserve(quads.size() * 4);
    for (const auto& q : quads) {
        int base = static_cast<int>(points.size());
        Vec2 lo = q.center - q.halfSize, hi = q.center + q.halfSize;
        points.insert(points.end(), {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}});
        // These uvs are already in SDL's downward order, so the lower edge of the quad takes v 1.
        uvs.insert(uvs.end(), {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}});
        colors.insert(colors.end(), {q.color, q.color, q.color, q.color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    geometry(texture, points, uvs, colors, indices);
}

// The result points into the cache: use it within the frame, since endFrame may evict the entry.
// Null means empty text or a failed rendering.
const TextImage* Renderer2D::textImage(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    float scale = pixelScale();
    std::string key = textKey(utf8, style, scale);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* surface = renderText(utf8, style, scale);
        // A failure is stored with a null texture, so the same text is not rendered again while
        // the entry lives.
        TextImage image{makeTexture(surface), {}};
        // Converts the surface size back to screen units: 200 pixels wide at scale 2 is reported
        // as 100.
        if (surface)
            image.size =
                Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)} / scale;
        if (surface) SDL_FreeSurface(surface);
        it = texts_.emplace(std::move(key), CachedText{image, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image.texture ? &it->second.image : nullptr;
}

Vec2 Renderer2D::drawText(std::string_view utf8, const TextStyle& style, Vec2 position, Vec2 pivot,
                          Color color) {
    const TextImage* image = textImage(utf8, style);
    if (!image) return {};
    // Pivot is a fraction of the text's size from its lower left. Text of 40 by 20 at (100, 50)
    // with pivot (0.5, 0.5) spans (80, 40) to (120, 60).
    Vec2 lo = position - scaled(pivot, image->size);
    Vec2 hi = lo + image->size;
    drawTexture(image->texture, {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}, {0, 0}, {1, 1},
                color);
    return image->size;
}

}  // namespace fz
