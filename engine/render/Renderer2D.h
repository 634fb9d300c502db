#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Affine2.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace fz {

class Sprite;
class Window;
struct DrawRecording;

// Four corners of a quad, counter-clockwise from the lower-left one.
using Quad = std::array<Vec2, 4>;

// One square (or sprite-shaped) particle of a batch, in screen pixels.
struct BatchQuad {
    Vec2 center;
    Vec2 halfSize;
    Color color;
};

// A rendered text block as a texture, for placing it yourself (rotated, in a canvas).
struct TextImage {
    SDL_Texture* texture = nullptr;
    Vec2 size;  // logical pixels
};

// Everything on screen is drawn through this: sprites (SVG rasterised at the drawn size),
// shapes and text, into the window's frame. Coordinates are logical screen pixels (origin
// lower-left, y up); colours modulate textures. Textures are cached per renderer and dropped
// when unused for a while. Destroy it before its window.
class Renderer2D {
public:
    // Frames a texture not drawn stays cached before endFrame drops it.
    static constexpr std::int64_t kKeepSpriteFrames = 300;
    static constexpr std::int64_t kKeepTextFrames = 120;

    explicit Renderer2D(Window& window);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    Window& window() const { return window_; }
    // Appends every SDL drawing call to `recording` from now on; null stops (benchmarks).
    void setRecording(DrawRecording* recording) { recording_ = recording; }
    SDL_Renderer* sdl() const { return renderer_; }
    float pixelScale() const;

    // Binds the window's target and clears it; endFrame drops stale textures.
    void beginFrame(Color clear);
    void endFrame();
    std::int64_t frame() const { return frame_; }
    // Textures this renderer holds now: sprites, texts and the particle dot.
    int textureCount() const;

    // Drawing is limited to the rectangle until the clip is reset (nullopt).
    void setClip(std::optional<ScreenRect> clip);

    void fillRect(const ScreenRect& rect, Color color);
    void fillQuad(const Quad& corners, Color color);
    void drawLine(Vec2 from, Vec2 to, float width, Color color);
    // A line whose width and colour change from one end to the other.
    void drawLine(Vec2 from, Vec2 to, float widthFrom, float widthTo, Color colorFrom,
                  Color colorTo);
    void fillCircle(Vec2 center, float radius, Color color);
    void drawTexture(SDL_Texture* texture, const Quad& corners, Vec2 uvMin, Vec2 uvMax,
                     Color color);
    // Any triangles of a texture (null: plain colour), e.g. a radially filled image. uvs are
    // normalised with y up, one per point; indices pick three points per triangle.
    void drawTriangles(SDL_Texture* texture, std::span<const Vec2> points,
                       std::span<const Vec2> uvs, std::span<const int> indices, Color color);

    // A sprite at a screen position: its pivot there, rotated (degrees, counter-clockwise),
    // drawn at size pixels, mirrored on request.
    void drawSprite(const Sprite& sprite, Vec2 position, float rotation, Vec2 size, Color color,
                    bool flipX = false, bool flipY = false);
    // Sprite pieces (see buildSpriteQuads) given in a local space mapped to the screen.
    void drawSpriteQuads(const Sprite& sprite, std::span<const SpriteQuad> quads,
                         const Affine2& localToScreen, Color color);
    // Many small copies of a sprite in one call; without a sprite, a soft round dot.
    void drawBatch(const Sprite* sprite, std::span<const BatchQuad> quads);

    // The sprite's texture rasterised for screenPixelsPerSpritePixel (vectors are kept in
    // steps of about 19%, bitmaps at their own size). Null when the picture cannot be made.
    SDL_Texture* spriteTexture(const Sprite& sprite, float screenPixelsPerSpritePixel);

    // Text: the block's size, its texture, or the block drawn with its pivot (fraction of the
    // block, from the lower-left) at a point.
    const TextImage* textImage(std::string_view utf8, const TextStyle& style);
    Vec2 drawText(std::string_view utf8, const TextStyle& style, Vec2 position, Vec2 pivot,
                  Color color);

    // A textured quad whose sides meet at right angles (every sprite and image quad), drawn
    // as a copy: the software renderer maps large textured triangles with visible seams.
    // Corners in screen points, counter-clockwise from the first; uvs with v running down.
    // False (nothing drawn) when the quad is no rectangle.
    bool copyRectangle(SDL_Texture* texture, const Vec2 (&points)[4], const Vec2 (&uvs)[4],
                       Color color);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    struct CachedText {
        TextImage image;
        std::int64_t lastUsed = 0;
    };

    Vec2 toTarget(Vec2 screen) const;
    void geometry(SDL_Texture* texture, std::span<const Vec2> screenPoints,
                  std::span<const Vec2> uvs, std::span<const Color> colors,
                  std::span<const int> indices);
    SDL_Texture* dotTexture();
    SDL_Texture* makeTexture(SDL_Surface* surface);

    Window& window_;
    SDL_Renderer* renderer_;
    std::int64_t frame_ = 0;
    std::unordered_map<std::uint64_t, CachedTexture> sprites_;  // by (sprite id, size step)
    std::unordered_map<std::string, CachedText> texts_;
    SDL_Texture* dot_ = nullptr;
    std::vector<SDL_Vertex> vertices_;  // scratch
    std::vector<int> indices_;
    DrawRecording* recording_ = nullptr;
};

}  // namespace fz
