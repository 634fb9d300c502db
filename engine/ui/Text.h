#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/FontResolver.h"
#include "engine/ui/Graphic.h"

namespace fz {

// Where a text block sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Wrap breaks lines at the rectangle's width; Overflow lets a line run past it.
enum class HorizontalWrapMode { Wrap, Overflow };

// A block of UTF-8 text drawn with a font resource, laid out inside its rectangle.
// Lines break at the rectangle's width (Wrap) and run on below it when there are more
// than fit. The rasterised block is cached by the renderer and made again only when
// text, font, size, wrapping or width change; the measured size is cached here.
class Text : public Graphic {
public:
    static constexpr std::string_view kDefaultFont = FontResolver::kDefaultFont;

    Text();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // A resource path without extension, e.g. "fonts/DIN Alternate Bold".
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    // In canvas units (reference pixels).
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode mode);
    // Multiplier of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) {
        lineSpacing_ = spacing;
        invalidate();
    }

    // Size of the laid-out text in canvas units (at the current width when wrapping).
    Vec2 preferredSize();

    void draw(UiDrawContext& context) override;

private:
    void invalidate() { measuredFor_ = -1.0f; }

    std::string text_;
    std::string font_{kDefaultFont};
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1.0f;
    // preferredSize for the wrap width it was measured at (-1: stale).
    float measuredFor_ = -1.0f;
    Vec2 measured_;
};

// "UpperLeft" ... "LowerRight"; false for an unknown name.
bool parseTextAnchor(std::string_view name, TextAnchor& out);
std::string_view textAnchorName(TextAnchor anchor);

}  // namespace fz
