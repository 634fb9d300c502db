#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"

namespace fz {

namespace {

// Upper limit for the opened font size: size 14 at scale 40 would be 560 pixels and is opened at
// 512.
constexpr int kMaxFontPixels = 512;

struct Glyph {
    size_t begin;
    size_t end;
    char32_t code;
};

// Invalid bytes become one glyph each, so nothing is ever dropped or read past.
std::vector<Glyph> decode(std::string_view text) {
    std::vector<Glyph> glyphs;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xe3 is 1110 0011, so three bytes. A
        // sequence that would run past the end of the text falls back to one byte.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xe  ? 3
                        : (lead >> 3) == 0x1e ? 4
                                              : 1;
        if (i + length > text.size()) length = 1;
        // The mask keeps the lead byte's payload bits: 0x0f for three bytes, 0x07 for four. Each
        // following byte then adds six bits.
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        glyphs.push_back({i, i + length, code});
        i += length;
    }
    return glyphs;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool isCjk(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x20000 && c <= 0x2fa1f);
}

// Besides closing punctuation the list holds small kana and the long vowel mark, which may not
// start a line either.
bool isClosing(char32_t c) {
    constexpr std::u32string_view kClosing =
        U",.!?:;)]}%\u3001\u3002\uff0c\uff0e\uff01\uff1f\uff09\u300d\u300f\u3011\u3009\u300b"
        U"\u3015\u30fc\u30fb\uff1a\uff1b\u2026\u3063\u30c3\u3083\u30e3\u3085\u30e5\u3087\u30e7";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c) {
    constexpr std::u32string_view kOpening = U"([{\uff08\u300c\u300e\u3010\u3008\u300a\u3014";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Whether a line may end between glyphs a and b.
bool canBreakBetween(char32_t a, char32_t b) {
    // Tested before the space rule, so even "a !" has no break before the exclamation mark.
    if (isClosing(b) || isOpening(a)) return false;
    if (isSpace(a)) return true;
    return isCjk(a) || isCjk(b);
}

int widthOf(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf wants a terminated string, which a view into the middle of a paragraph is not, hence
    // the copy.
    TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return w;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A glyph range [begin, end) of a paragraph: one line.
struct LineSpan {
    size_t begin;
    size_t end;
};

size_t visibleCount(const std::vector<Glyph>& glyphs, LineSpan span) {
    size_t count = 0;
    for (size_t i = span.begin; i < span.end; ++i) count += isSpace(glyphs[i].code) ? 0 : 1;
    return count;
}

// The fewest glyphs a wrapped paragraph's last line should hold: a lone "い。" under a full
// line reads as a mistake.
constexpr size_t kShortestLastLine = 3;

// Moves the last break of a paragraph broken between CJK characters earlier, so that its last
// line holds at least kShortestLastLine glyphs, when the line before can spare them and the
// longer last line still fits.
void avoidShortLastLine(TTF_Font* font, std::string_view text, const std::vector<Glyph>& glyphs,
                        int wrapWidth, std::vector<LineSpan>& spans) {
    if (spans.size() < 2) return;
    LineSpan& last = spans.back();
    LineSpan& before = spans[spans.size() - 2];
    size_t cut = last.begin;
    if (cut != before.end || visibleCount(glyphs, last) >= kShortestLastLine) return;
    char32_t a = glyphs[cut - 1].code, b = glyphs[cut].code;
    if (isSpace(a) || !(isCjk(a) || isCjk(b))) return;
    auto slice = [&](size_t from, size_t to) {
        size_t endByte = to < glyphs.size() ? glyphs[to].begin : text.size();
        return text.substr(glyphs[from].begin, endByte - glyphs[from].begin);
    };
    for (size_t p = cut - 1; p > before.begin; --p) {
        if (!canBreakBetween(glyphs[p - 1].code, glyphs[p].code)) continue;
        LineSpan moved{p, last.end};
        // The line before stays at least as long as the new last line.
        if (visibleCount(glyphs, {before.begin, p}) < visibleCount(glyphs, moved)) return;
        if (visibleCount(glyphs, moved) < kShortestLastLine) continue;
        if (widthOf(font, trimmed(slice(p, last.end))) > wrapWidth) return;
        before.end = p;
        last.begin = p;
        return;
    }
}

void breakParagraph(TTF_Font* font, std::string_view text, int wrapWidth,
                    std::vector<std::string>& out) {
    std::vector<Glyph> glyphs = decode(text);
    size_t n = glyphs.size(), start = 0;
    if (n == 0 || wrapWidth <= 0) {
        out.emplace_back(text);
        return;
    }
    auto slice = [&](size_t from, size_t to) {
        size_t endByte = to < n ? glyphs[to].begin : text.size();
        return text.substr(glyphs[from].begin, endByte - glyphs[from].begin);
    };
    std::vector<LineSpan> spans;
    while (start < n) {
        size_t fitEnd = start, lastBreak = start;
        for (size_t j = start; j < n; ++j) {
            if (widthOf(font, trimmed(slice(start, j + 1))) > wrapWidth) break;
            fitEnd = j + 1;
            if (j + 1 < n && canBreakBetween(glyphs[j].code, glyphs[j + 1].code)) {
                lastBreak = j + 1;
            }
        }
        size_t next;
        if (fitEnd == n) {
            next = n;
        } else if (isSpace(glyphs[fitEnd].code)) {
            next = fitEnd;
        } else if (lastBreak > start) {
            next = lastBreak;
        } else {
            next = std::max(fitEnd, start + 1);  // one word longer than the line
        }
        spans.push_back({start, next});
        start = next;
        while (start < n && isSpace(glyphs[start].code) && next < n) ++start;
    }
    avoidShortLastLine(font, text, glyphs, wrapWidth, spans);
    for (const LineSpan& span : spans) out.emplace_back(trimmed(slice(span.begin, span.end)));
}

int fontPixels(float size, float pixelScale) {
    return std::clamp(static_cast<int>(std::lround(size * pixelScale)), 1, kMaxFontPixels);
}

}  // namespace

TextLines breakLines(TTF_Font* font, std::string_view utf8, int wrapWidth, float lineSpacing) {
    TextLines result;
    result.lineHeight = TTF_FontHeight(font);
    result.lineStep =
        std::max(0, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    size_t start = 0;
    while (true) {
        size_t newline = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(
            start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        // Accepts Windows line ends: "a\r\n\nb" gives the lines "a", "" and "b".
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        breakParagraph(font, paragraph, wrapWidth, result.lines);
        // Tested after the paragraph is added, so the result has at least one line, and text
        // ending in a newline gets an empty last one.
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return result;
}

Vec2 measureText(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    TTF_Font* font = Fonts::get(style.font, fontPixels(style.size, 1.0f));
    if (!font) return {};
    // Rounded down so that lines never exceed the given width; a value below 1 becomes 0, which
    // turns wrapping off.
    int wrap = static_cast<int>(std::floor(style.wrapWidth));
    TextLines layout = breakLines(font, utf8, wrap, style.lineSpacing);
    int width = 0;
    for (const auto& line : layout.lines) width = std::max(width, widthOf(font, line));
    int count = static_cast<int>(layout.lines.size());
    return {static_cast<float>(width),
            static_cast<float>(layout.lineHeight + layout.lineStep * (count - 1))};
}

SDL_Surface* renderText(std::string_view utf8, const TextStyle& style, float pixelScale) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Fonts::get(style.font, fontPixels(style.size, pixelScale));
    if (!font) return nullptr;
    int wrap = static_cast<int>(std::floor(style.wrapWidth * pixelScale));
    TextLines layout = breakLines(font, utf8, wrap, style.lineSpacing);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    // Empty lines, and lines that fail to render, keep a null entry, so the index still gives each
    // line's vertical place.
    for (const auto& line : layout.lines) {
        SDL_Surface* s = line.empty()
                             ? nullptr
                             : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
        rendered.push_back(s);
        if (s) width = std::max(width, s->w);
    }
    int count = static_cast<int>(rendered.size());
    int height = std::max(1, layout.lineHeight + layout.lineStep * (count - 1));
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
        // White under zero alpha, so blending the lines in leaves no dark fringes.
        SDL_FillRect(block, nullptr, 0x00ffffff);
        for (int i = 0; i < count; ++i) {
            SDL_Surface* line = rendered[static_cast<size_t>(i)];
            if (!line) continue;
            int x = style.align == TextAlign::Left     ? 0
                    : style.align == TextAlign::Center ? (width - line->w) / 2
                                                       : width - line->w;
            // Built anew for each line because SDL_BlitSurface writes the clipped rectangle back
            // into it.
            SDL_Rect at{x, i * layout.lineStep, line->w, line->h};
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(line, nullptr, block, &at);
        }
    }
    // Runs even when the block could not be created; SDL_FreeSurface ignores null.
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    return block;
}

}  // namespace fz
