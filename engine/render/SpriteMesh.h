#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace fz {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// One textured rectangle of a sprite: a local rectangle and the part of the picture on it.
// uv is normalised with y up: (0, 0) the picture's lower-left corner, (1, 1) its upper-right.
struct SpriteQuad {
    Vec2 min;
    Vec2 max;
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
};

// The rectangles that draw a sprite over a local rectangle (lower-left corner, size):
// Simple stretches the picture; Sliced keeps the borders at their size (unitsPerPixel local
// units per sprite pixel) and stretches the middle; Tiled repeats the middle at its natural
// size. Borders that do not fit are shrunk in proportion. An empty rectangle gives nothing.
std::vector<SpriteQuad> buildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, Vec2 rectMin,
                                         Vec2 rectSize, float unitsPerPixel);

}  // namespace fz
