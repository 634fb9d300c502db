#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/FontResolver.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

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

// Insets of the rectangle a text is laid out in, in canvas units: room between the text and
// the edges of a graphic that shares its rectangle (a label on its own pill).
struct TextMargins {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool operator==(const TextMargins&) const = default;
};

// A block of UTF-8 text drawn with a font resource, laid out inside its rectangle (less its
// margins). Lines break at the rectangle's width (Wrap) and run on below it when there are more
// than fit. With best fit, a text too big for its rectangle is set smaller, down to
// minFontSize; one that still does not fit is wrapped where the rectangle is tall enough
// (also in Overflow mode), so a long translation stays inside its button. The rasterised
// block is cached by the renderer and made again only when text, font, size, wrapping or
// width change; the measured size and the fitted layout are cached here.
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

    const TextMargins& margins() const { return margins_; }
    void setMargins(TextMargins margins) {
        margins_ = margins;
        invalidate();
    }
    // The rectangle less the margins, in local units: where the text is laid out.
    Rect layoutRect();

    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on) {
        bestFit_ = on;
        invalidate();
    }
    // The smallest size best fit may choose, in canvas units.
    int minFontSize() const { return minFontSize_; }
    void setMinFontSize(int size) {
        minFontSize_ = size;
        invalidate();
    }

    // Size of the laid-out text in canvas units (at the current width when wrapping).
    Vec2 preferredSize();
    // The size and wrapping the text is drawn with in its current rectangle.
    int fittedFontSize();
    bool fittedWraps();
    // The laid-out text runs out of its layout rectangle (by more than a pixel).
    bool overflows();
    // How the text is set when drawn at pixelsPerUnit screen pixels per canvas unit.
    TextStyle drawnStyle(float pixelsPerUnit);
    // Where a laid-out block of this size (local units) sits: placed by the alignment.
    Rect blockRect(Vec2 blockSize);

    void draw(UiDrawContext& context) override;

private:
    struct Fit {
        int size = 0;
        bool wrap = false;
        Vec2 measured;
    };
    void invalidate() { fitFor_ = {-1.0f, -1.0f}; }
    const Fit& fit();
    Fit fitInto(float width, float height) const;
    std::optional<Fit> largestFitting(bool wrap, int smallest, float width, float height) const;
    static bool fits(const Fit& fit, float width, float height);
    Vec2 measureAt(int size, bool wrap, float width) const;

    std::string text_;
    std::string font_{kDefaultFont};
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1.0f;
    TextMargins margins_;
    bool bestFit_ = false;
    int minFontSize_ = 10;
    // The layout for the rectangle size it was made for ((-1, -1): stale).
    Vec2 fitFor_{-1.0f, -1.0f};
    Fit fit_;
};

// "UpperLeft" ... "LowerRight"; false for an unknown name.
bool parseTextAnchor(std::string_view name, TextAnchor& out);
std::string_view textAnchorName(TextAnchor anchor);

}  // namespace fz
