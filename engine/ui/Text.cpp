#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>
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

int column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}

int row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

constexpr TextAlign kAligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};

}  // namespace

Text::Text() : Graphic(false) {}

void Text::setText(std::string text) {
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
    fontSize_ = std::max(size, 0);
    invalidate();
}

void Text::setHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    invalidate();
}

// The style at a raster scale of pixelsPerUnit screen pixels per canvas unit.
static TextStyle styleOf(const Text& text, float width, float pixelsPerUnit) {
    TextStyle style;
    style.font = text.font();
    style.size = static_cast<float>(text.fontSize()) * pixelsPerUnit;
    style.wrapWidth = text.horizontalOverflow() == HorizontalWrapMode::Wrap
                          ? std::max(width * pixelsPerUnit, 1.0f)
                          : 0.0f;
    style.align = kAligns[column(text.alignment())];
    style.lineSpacing = text.lineSpacing();
    return style;
}

Vec2 Text::preferredSize() {
    float width = rectTransform().rect().width;
    if (measuredFor_ != width) {
        measured_ = text_.empty() || fontSize_ <= 0
                        ? Vec2{}
                        : measureText(text_, styleOf(*this, width, 1.0f));
        measuredFor_ = width;
    }
    return measured_;
}

void Text::draw(UiDrawContext& context) {
    if (text_.empty() || fontSize_ <= 0) return;
    Color color = drawColor();
    if (color.a <= 0.0f) return;
    float ppu = context.pixelsPerUnit(transform());
    if (ppu <= 0.0f) return;
    Rect r = rectTransform().rect();
    const TextImage* image = context.renderer().textImage(text_, styleOf(*this, r.width, ppu));
    if (!image) return;
    // The block in local units, placed in the rectangle by the alignment; its lines are
    // aligned inside it by the renderer.
    Vec2 size = image->size / ppu;
    float x = r.x + (r.width - size.x) * 0.5f * static_cast<float>(column(alignment_));
    float y = r.y + (r.height - size.y) * (1.0f - 0.5f * static_cast<float>(row(alignment_)));
    context.drawTextImage(transform(), *image, {x, y, size.x, size.y}, color);
}

namespace {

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
        .custom("lineSpacing", [](Text& t, const nlohmann::json& j, LoadContext&) {
            t.setLineSpacing(j.get<float>());
        });
}

const ComponentRegistration<Text> registration("Text", describe);

}  // namespace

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
    return kAnchors[static_cast<size_t>(anchor)].first;
}

}  // namespace fz
