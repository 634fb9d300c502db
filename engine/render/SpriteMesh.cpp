#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Sprite.h"

namespace fz {

namespace {

// Past this a tiled sprite is drawn stretched: the picture would be noise anyway.
constexpr size_t kMaxTiles = 4096;

// One axis of a 9-slice: the three spans in local units and in uv.
struct Axis {
    std::array<float, 4> edges;  // local positions: start, after low border, before high, end
    std::array<float, 4> uv;     // the same in uv
};

Axis sliceAxis(float start, float length, float lowPx, float highPx, float spritePx,
               float unitsPerPixel) {
    float low = lowPx * unitsPerPixel;
    float high = highPx * unitsPerPixel;
    if (low + high > length && low + high > 0.0f) {
        float shrink = length / (low + high);
        low *= shrink;
        high *= shrink;
    }
    float lowUv = spritePx > 0 ? lowPx / spritePx : 0.0f;
    float highUv = spritePx > 0 ? highPx / spritePx : 0.0f;
    return {{start, start + low, start + length - high, start + length},
            {0.0f, lowUv, 1.0f - highUv, 1.0f}};
}

// Splits span [from, to) into tiles of the given size; the last one is cut short, and its uv
// with it.
void tileSpan(float from, float to, float uvFrom, float uvTo, float tile,
              std::vector<std::array<float, 4>>& out) {
    if (tile <= 0.0f || (to - from) / tile > kMaxTiles) {
        out.push_back({from, to, uvFrom, uvTo});
        return;
    }
    for (float at = from; at < to - 1e-6f; at += tile) {
        float end = std::min(at + tile, to);
        float fraction = (end - at) / tile;
        out.push_back({at, end, uvFrom, uvFrom + (uvTo - uvFrom) * fraction});
    }
}

// The pieces of one axis as (from, to, uvFrom, uvTo); the middle tiled when asked.
std::vector<std::array<float, 4>> axisPieces(const Axis& axis, bool tileMiddle, float unitsPerPixel,
                                             float spritePx) {
    std::vector<std::array<float, 4>> pieces;
    for (int i = 0; i < 3; ++i) {
        float from = axis.edges[i], to = axis.edges[i + 1];
        if (to - from <= 1e-6f) continue;
        if (i == 1 && tileMiddle) {
            float tile = (axis.uv[2] - axis.uv[1]) * spritePx * unitsPerPixel;
            tileSpan(from, to, axis.uv[1], axis.uv[2], tile, pieces);
        } else {
            pieces.push_back({from, to, axis.uv[i], axis.uv[i + 1]});
        }
    }
    return pieces;
}

}  // namespace

std::vector<SpriteQuad> buildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, Vec2 rectMin,
                                         Vec2 rectSize, float unitsPerPixel) {
    if (rectSize.x <= 0.0f || rectSize.y <= 0.0f) return {};
    if (mode == SpriteDrawMode::Simple) return {{rectMin, rectMin + rectSize}};
    const SpriteBorder& b = sprite.border();
    Vec2 px = sprite.pixelSize();
    Axis x = sliceAxis(rectMin.x, rectSize.x, b.left, b.right, px.x, unitsPerPixel);
    Axis y = sliceAxis(rectMin.y, rectSize.y, b.bottom, b.top, px.y, unitsPerPixel);
    bool tiled = mode == SpriteDrawMode::Tiled;
    auto columns = axisPieces(x, tiled, unitsPerPixel, px.x);
    auto rows = axisPieces(y, tiled, unitsPerPixel, px.y);
    std::vector<SpriteQuad> quads;
    quads.reserve(columns.size() * rows.size());
    for (const auto& row : rows) {
        for (const auto& column : columns) {
            quads.push_back({{column[0], row[0]},
                             {column[1], row[1]},
                             {column[2], row[2]},
                             {column[3], row[3]}});
        }
    }
    return quads;
}

}  // namespace fz
