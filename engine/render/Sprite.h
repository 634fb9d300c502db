#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace fz {

// Edges of a sprite that keep their size when it is drawn sliced, in sprite pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct SpriteSettings {
    Vec2 pivot{0.5f, 0.5f};  // fraction of the size, from the lower-left corner
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    // Insets of the part a label or icon may cover: inside the outline, off the decoration
    // (a ribbon's tails, a panel's rim). None declared: the whole picture.
    SpriteBorder content;
};

// The settings a "<picture>.sprite.json" text describes. Text that is not such an object, or a
// value that is not a finite number (or a negative border edge), is logged with `source` and
// gives the defaults; a pixelsPerUnit of zero or less keeps the default.
SpriteSettings parseSpriteSettings(std::string_view text, std::string_view source);

// An axis-aligned box by centre and half size.
struct Bounds {
    Vec2 center;
    Vec2 extents;
    constexpr Vec2 size() const { return extents * 2.0f; }
    constexpr Vec2 min() const { return center - extents; }
    constexpr Vec2 max() const { return center + extents; }
};

// A picture to draw: an SVG (rasterised at the size it is drawn, so it stays crisp) or a PNG.
// A sprite is only the description of its file; the textures live with each renderer.
// Settings come from an optional "<path>.sprite.json" beside the picture:
//   {"pivot": [0.5, 0], "pixelsPerUnit": 100, "border": [left, bottom, right, top],
//    "content": [left, bottom, right, top]}
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // A resource path without extension ("Man/man3/head"), ".svg" tried before ".png". Loaded
    // once per file and kept for the run. Missing: null, without a log line (callers decide);
    // a file that cannot be decoded: null and a log line.
    static std::shared_ptr<const Sprite> load(std::string_view resourcePath);
    // A picture file outside the resources.
    static std::shared_ptr<const Sprite> fromFile(const std::filesystem::path& file,
                                                  std::string name, SpriteSettings settings = {});
    static void clearCache();

    Sprite(std::filesystem::path file, std::string name, bool vector, Vec2 pixelSize,
           SpriteSettings settings);

    // The file's name without folder and extension: the key the skin system swaps by.
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    bool isVector() const { return vector_; }
    Vec2 pivot() const { return settings_.pivot; }
    float pixelsPerUnit() const { return settings_.pixelsPerUnit; }
    const SpriteBorder& border() const { return settings_.border; }
    const SpriteBorder& content() const { return settings_.content; }
    // Natural size in pixels.
    Vec2 pixelSize() const { return pixelSize_; }
    // Size in world units (pixels / pixelsPerUnit).
    Vec2 size() const { return pixelSize_ / settings_.pixelsPerUnit; }
    // In the sprite's own units, around its pivot.
    Bounds bounds() const;
    // Unique per sprite for the run: the key of texture caches.
    std::uint64_t id() const { return id_; }

    // The picture at scale times its natural size (vectors only; bitmaps come at their own
    // size). The caller frees it. Null and a log line on failure.
    SDL_Surface* rasterize(float scale) const;

private:
    std::filesystem::path file_;
    std::string name_;
    bool vector_;
    Vec2 pixelSize_;
    SpriteSettings settings_;
    std::uint64_t id_;
};

}  // namespace fz
