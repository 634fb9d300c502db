#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFieldReaders.h"

namespace fz {

namespace {

// Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, which
// gives column 2 here and row 1 below.
int column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}

int row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

constexpr TextAlign kAligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};

// Canvas units a text may exceed its box by and still fit: one measured exactly at its box's
// size fits.
constexpr float kSlack = 0.5f;

}  // namespace

Text::Text() : Graphic(false) {}

void Text::setText(std::string text) {
    // Setting the same text again keeps the cached fit, so callers may do it every frame without
    // new measuring.
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

void Text::setFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    invalidate();
}

void Text::setFontSize(int size) {
    // Negative sizes become 0, which measures as empty and draws nothing.
    fontSize_ = std::max(size, 0);
    invalidate();
}

void Text::setHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    invalidate();
}

// The style at a raster scale of pixelsPerUnit screen pixels per canvas unit.
static TextStyle styleOf(const Text& text, int size, bool wrap, float width, float pixelsPerUnit) {
    TextStyle style;
    style.font = text.font();
    style.size = static_cast<float>(size) * pixelsPerUnit;
    // Zero stands for no wrapping, so a wrapped text in a box without width gets at least 1 to
    // remain wrapped.
    style.wrapWidth = wrap ? std::max(width * pixelsPerUnit, 1.0f) : 0.0f;
    style.align = kAligns[column(text.alignment())];
    style.lineSpacing = text.lineSpacing();
    return style;
}

Vec2 Text::measureAt(int size, bool wrap, float width) const {
    if (text_.empty() || size <= 0) return {};
    // A scale of 1 keeps the result in canvas units, comparable with the rectangle.
    return measureText(text_, styleOf(*this, size, wrap, width, 1.0f));
}

bool Text::fits(const Fit& fit, float width, float height) {
    // Wrapped text is judged by height alone, as its width was already given to the line breaking;
    // overflows() still checks both.
    return (fit.wrap || fit.measured.x <= width + kSlack) && fit.measured.y <= height + kSlack;
}

std::optional<Text::Fit> Text::largestFitting(bool wrap, int smallest, float width,
                                              float height) const {
    // The smallest size goes first: if even that fails, no search is needed and the caller can try
    // another way.
    Fit best{smallest, wrap, measureAt(smallest, wrap, width)};
    if (!fits(best, width, height)) return std::nullopt;
    // Fitting is monotonic in the size but for rare wrapping steps: a binary search.
    int low = smallest, high = fontSize_ + 1;  // low fits, high does not
    // From 10 to 20 with 16 the largest that fits, low and high run 10/21, 15/21, 15/18, 16/18,
    // 16/17, and 16 is returned. Starting high one above fontSize_ lets the full size itself be
    // chosen, which matters when wrapping is tried as a fallback.
    while (high - low > 1) {
        int middle = (low + high) / 2;
        Fit tried{middle, wrap, measureAt(middle, wrap, width)};
        if (fits(tried, width, height)) {
            low = middle;
            best = tried;
        } else {
            high = middle;
        }
    }
    return best;
}

Text::Fit Text::fitInto(float width, float height) const {
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    Fit plain{fontSize_, wrap, measureAt(fontSize_, wrap, width)};
    // A minimum above the font size gives way to it: 10 with a font size of 8 becomes 8. The inner
    // max keeps the upper bound from falling below 1, which std::clamp does not allow.
    int smallest = std::clamp(minFontSize_, 1, std::max(fontSize_, 1));
    if (!bestFit_ || text_.empty() || fits(plain, width, height)) return plain;
    // Smaller as set, else wrapped, else the smallest wrapped (it overflows).
    std::optional<Fit> found = largestFitting(wrap, smallest, width, height);
    // Only text set to Overflow gets this second search; for wrapped text it would repeat the
    // first.
    if (!found && !wrap) found = largestFitting(true, smallest, width, height);
    return found ? *found : Fit{smallest, true, measureAt(smallest, true, width)};
}

Rect Text::layoutRect() {
    Rect r = rectTransform().rect();
    const TextMargins& m = margins_;
    return {r.x + m.left, r.y + m.bottom, std::max(r.width - m.left - m.right, 0.0f),
            std::max(r.height - m.bottom - m.top, 0.0f)};
}

const Text::Fit& Text::fit() {
    Rect r = layoutRect();
    Vec2 size{r.width, r.height};
    if (fitFor_ != size) {
        fit_ = fitInto(r.width, r.height);
        fitFor_ = size;
    }
    return fit_;
}

Vec2 Text::preferredSize() {
    return fit().measured;
}

int Text::fittedFontSize() {
    return fit().size;
}

bool Text::fittedWraps() {
    return fit().wrap;
}

bool Text::overflows() {
    const Fit& f = fit();
    Rect r = layoutRect();
    return f.measured.x > r.width + kSlack || f.measured.y > r.height + kSlack;
}

TextStyle Text::drawnStyle(float pixelsPerUnit) {
    const Fit& f = fit();
    return styleOf(*this, f.size, f.wrap, layoutRect().width, pixelsPerUnit);
}

Rect Text::blockRect(Vec2 blockSize) {
    Rect r = layoutRect();
    float x = r.x + (r.width - blockSize.x) * 0.5f * static_cast<float>(column(alignment_));
    float y = r.y + (r.height - blockSize.y) * (1.0f - 0.5f * static_cast<float>(row(alignment_)));
    return {x, y, blockSize.x, blockSize.y};
}

void Text::draw(UiDrawContext& context) {
    if (text_.empty() || fontSize_ <= 0) return;
    Color color = drawColor();
    if (color.a <= 0.0f) return;
    float ppu = context.pixelsPerUnit(transform());
    if (ppu <= 0.0f) return;
    const TextImage* image = context.renderer().textImage(text_, drawnStyle(ppu));
    if (!image) return;
    // The lines are aligned inside the block by the renderer.
    context.drawTextImage(transform(), *image, blockRect(image->size / ppu), color);
}

namespace {

// Must keep the order of the enum, since textAnchorName() uses the value as an index.
const detail::EnumNames<TextAnchor, 9> kAnchors{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};
const detail::EnumNames<HorizontalWrapMode, 2> kWrapModes{{
    {"Wrap", HorizontalWrapMode::Wrap},
    {"Overflow", HorizontalWrapMode::Overflow},
}};

void describe(ComponentRegistry::Builder<Text>& type) {
    using detail::readEnum;
    detail::graphicFields(type);
    type.custom("text", [](Text& t, const nlohmann::json& j,
                           LoadContext&) { t.setText(j.get<std::string>()); })
        .custom("font", [](Text& t, const nlohmann::json& j,
                           LoadContext&) { t.setFont(j.get<std::string>()); })
        .custom("fontSize",
                [](Text& t, const nlohmann::json& j, LoadContext&) { t.setFontSize(j.get<int>()); })
        .custom("alignment", [](Text& t, const nlohmann::json& j,
                                LoadContext& ctx) { t.setAlignment(readEnum(j, kAnchors, ctx)); })
        .custom("horizontalOverflow",
                [](Text& t, const nlohmann::json& j, LoadContext& ctx) {
                    t.setHorizontalOverflow(readEnum(j, kWrapModes, ctx));
                })
        .custom("lineSpacing", [](Text& t, const nlohmann::json& j,
                                  LoadContext&) { t.setLineSpacing(j.get<float>()); })
        .custom("margins",
                [](Text& t, const nlohmann::json& j, LoadContext&) {
                    t.setMargins({j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
                                  j.at(3).get<float>()});
                })
        .custom("bestFit",
                [](Text& t, const nlohmann::json& j, LoadContext&) { t.setBestFit(j.get<bool>()); })
        .custom("minFontSize", [](Text& t, const nlohmann::json& j, LoadContext&) {
            t.setMinFontSize(j.get<int>());
        });
}

const ComponentRegistration<Text> registration("Text", describe);

}  // namespace

// Needs an exact match, case included; out is left untouched when the name is unknown.
bool parseTextAnchor(std::string_view name, TextAnchor& out) {
    for (auto& [n, e] : kAnchors) {
        if (name == n) {
            out = e;
            return true;
        }
    }
    return false;
}

std::string_view textAnchorName(TextAnchor anchor) {
    // The anchor must be one of the nine named values, as the index is not checked here.
    return kAnchors[static_cast<size_t>(anchor)].first;
}

}  // namespace fz
