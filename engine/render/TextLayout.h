#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontResolver.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace fz {

enum class TextAlign { Left, Center, Right };

// How a block of text is set. Sizes are logical screen pixels.
struct TextStyle {
    std::string font{FontResolver::kDefaultFont};
    float size = 14.0f;      // the font's em size
    float wrapWidth = 0.0f;  // 0: lines break only at '\n'
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;  // multiplier of the font's line height
    bool operator==(const TextStyle&) const = default;
};

// Lines of one block, broken to fit a width: at spaces, between CJK characters (keeping
// closing punctuation off a line start, and one or two characters off a paragraph's last line
// when the line before can spare some), and inside a word only when it alone is too long.
struct TextLines {
    std::vector<std::string> lines;
    int lineHeight = 0;  // pixels of one line
    int lineStep = 0;    // pixels from one line's top to the next
};
TextLines breakLines(TTF_Font* font, std::string_view utf8, int wrapWidth, float lineSpacing);

// Size of the block in logical pixels; (0, 0) for empty text or a font that cannot open.
Vec2 measureText(std::string_view utf8, const TextStyle& style);

// The block rendered white on transparent, at pixelScale target pixels per logical pixel (tint
// it when drawing). The caller frees it. Null for empty text or a font that cannot open.
SDL_Surface* renderText(std::string_view utf8, const TextStyle& style, float pixelScale);

}  // namespace fz
