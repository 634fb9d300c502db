#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/render/FontResolver.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/RenderFixture.h"

namespace fz {
namespace {

class TextLayoutTest : public test::RenderTest {
protected:
    // Size 40 is shared by the line breaking tests and the measuring test, whose style must use
    // the same size for its numbers to match.
    TTF_Font* font() {
        TTF_Font* f = Fonts::get(FontResolver::kDefaultFont, 40);
        EXPECT_NE(f, nullptr);
        return f;
    }
    int width(const std::string& text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font(), text.c_str(), &w, &h);
        return w;
    }
};

TEST_F(TextLayoutTest, TheGameFontIsNotoSansCjkForEveryLanguage) {
    auto face = FontResolver::resolve(FontResolver::kDefaultFont);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->file.filename(), "NotoSansCJK-Bold.ttc");
    // A char32_t string gives one whole code point per step, which is what the glyph lookup takes.
    for (char32_t c : std::u32string(U"AzÄçñßЖя日本語こカ한국中文繁體")) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font(), c)) << static_cast<unsigned>(c);
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsNewlines) {
    // The first three words fit exactly, so adding the fourth must start a new line.
    int limit = width("the quick brown");
    auto layout = breakLines(font(), "the quick brown fox jumps\nover", limit, 1.0f);
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"the quick brown", "fox jumps", "over"}));
    // A limit of 0 means no wrapping, so only the newlines split the text, and the empty line
    // between them is kept.
    EXPECT_EQ(breakLines(font(), "a\n\nb", 0, 1.0f).lines,
              (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(TextLayoutTest, BreaksCjkBetweenCharactersButNotBeforeClosingMarks) {
    int limit = width("日本語日");
    auto layout = breakLines(font(), "日本語日本語。日本", limit, 1.0f);
    for (const auto& line : layout.lines) {
        EXPECT_LE(width(line), limit) << line;
        EXPECT_NE(line.rfind("。", 0), 0u) << "a line never starts with a full stop";
    }
    // Joining the lines again shows that no character was lost, repeated or added at a break.
    std::string joined;
    for (const auto& line : layout.lines) joined += line;
    EXPECT_EQ(joined, "日本語日本語。日本");
    // Nine characters with room for four on a line need at least three lines.
    EXPECT_GE(layout.lines.size(), 3u);
}

TEST_F(TextLayoutTest, ACjkParagraphNeverEndsOnALoneOneOrTwoCharacters) {
    struct Case {
        const char* text;
        const char* fullLine;  // what a line holds at most
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Two left over: the break moves back one character.
        {"しばらくしてからお試しください。",
         "しばらくしてからお試しくださ",
         {"しばらくしてからお試しくだ", "さい。"}},
        // One left over.
        {"日本語日本語日本語日", "日本語日本語日本語", {"日本語日本語日", "本語日"}},
        // Two left over, as a full stop never opens a line.
        {"日本語日本語日本。", "日本語日本語日本", {"日本語日本語", "日本。"}},
        // Three left over already: unchanged.
        {"日本語日本語日本語", "日本語日本語", {"日本語日本語", "日本語"}},
        // A line too short to spare any: unchanged.
        {"日本語日", "日本", {"日本", "語日"}},
        // Words broken at spaces are left alone.
        {"quick brown fox it", "quick brown fox", {"quick brown fox", "it"}},
    };
    for (const Case& c : cases) {
        int limit = width(c.fullLine);
        auto layout = breakLines(font(), c.text, limit, 1.0f);
        EXPECT_EQ(layout.lines, c.lines) << c.text;
        for (const auto& line : layout.lines) EXPECT_LE(width(line), limit) << line;
    }
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCut) {
    int limit = width("abcd");
    auto layout = breakLines(font(), "abcdefghij", limit, 1.0f);
    ASSERT_GE(layout.lines.size(), 3u);
    for (const auto& line : layout.lines) EXPECT_LE(width(line), limit);
}

TEST_F(TextLayoutTest, MeasuresLinesAndSpacing) {
    TextStyle style;
    style.size = 40;
    Vec2 one = measureText("Привет", style);
    EXPECT_EQ(one.x, width("Привет"));
    EXPECT_EQ(one.y, TTF_FontHeight(font()));
    Vec2 two = measureText("Привет\nмир", style);
    // Two lines take one full font height plus one line skip. The spacing factor multiplies the
    // skip alone, so at 2 the height grows by one more skip and the first line is unchanged.
    EXPECT_EQ(two.y, TTF_FontHeight(font()) + TTF_FontLineSkip(font()));
    style.lineSpacing = 2.0f;
    EXPECT_EQ(measureText("Привет\nмир", style).y,
              TTF_FontHeight(font()) + 2 * TTF_FontLineSkip(font()));
    EXPECT_EQ(measureText("", style), (Vec2{0, 0}));
}

TEST_F(TextLayoutTest, AnUnknownFontFallsBackOnceLogged) {
    LogCapture log;
    TextStyle style;
    style.font = "fonts/No Such Face";
    EXPECT_GT(measureText("hello", style).x, 0.0f);
    EXPECT_GT(measureText("hello again", style).x, 0.0f);
    int mentions = 0;
    // The comparison adds 0 or 1, so this counts log lines that name the face. Two measurements
    // must leave just one.
    for (const auto& line : log.lines()) mentions += line.find("No Such Face") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(TextLayoutTest, TextTexturesAreCachedPerContent) {
    TextStyle style;
    style.size = 30;
    const TextImage* a = renderer().textImage("Hallo", style);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(renderer().textImage("Hallo", style), a);
    EXPECT_NE(renderer().textImage("Hallo!", style), a);
    // Empty text has no image, so callers must expect null.
    EXPECT_EQ(renderer().textImage("", style), nullptr);
    EXPECT_NEAR(a->size.x, measureText("Hallo", style).x, 2.0f);
}

}  // namespace
}  // namespace fz
