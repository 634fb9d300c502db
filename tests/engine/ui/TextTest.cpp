#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class TextTest : public test::EngineTest {
protected:
    TextTest() {
        Canvas* canvas = test::makeCanvas(scene(), "HUD");
        text = test::makeWidget(scene(), canvas->transform(), "Label", {0, 0}, {1000, 100})
                   ->addComponent<Text>();
        text->setFontSize(40);
    }
    Text* text = nullptr;
};

TEST_F(TextTest, DefaultsSuitTheGamesLabels) {
    EXPECT_EQ(text->font(), "fonts/DIN Alternate Bold");
    EXPECT_FALSE(text->raycastTarget()) << "labels never swallow taps";
    EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Wrap);
}

TEST_F(TextTest, WrapsAtTheRectangleWidthInEveryScript) {
    for (const char* line : {"ステージクリアおめでとうございます", "Уровень пройден, молодец"}) {
        SCOPED_TRACE(line);
        // The previous pass ends in Overflow mode with a narrow box, so both are set again before
        // measuring.
        text->setHorizontalOverflow(HorizontalWrapMode::Wrap);
        text->rectTransform().setSizeDelta({1000, 100});
        text->setText(line);
        Vec2 wide = text->preferredSize();
        // A zero height would make the comparisons below pass without measuring anything, so the
        // test stops here.
        ASSERT_GT(wide.y, 0.0f) << "the font opens";
        EXPECT_LE(wide.x, 1000.0f);
        // The Japanese line has no spaces, so it can only fit 260 units by breaking between
        // characters; the Russian one can break at its words.
        text->rectTransform().setSizeDelta({260, 100});
        Vec2 narrow = text->preferredSize();
        EXPECT_LE(narrow.x, 260.0f);
        EXPECT_GE(narrow.y, wide.y * 2.0f) << "broken into lines";
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        // Without wrapping the box width must not matter, so the narrow box has to give the same
        // size as the wide one.
        EXPECT_EQ(text->preferredSize(), wide) << "one line running past the edge";
    }
}

TEST_F(TextTest, SizeFollowsFontSizeAndLineSpacing) {
    text->setText("1\n2");
    Vec2 base = text->preferredSize();
    text->setLineSpacing(2.0f);
    // The bound leaves room for spacing that stretches only the step between the two lines: from 2
    // to 3 line heights is 1.5 times, not 2.
    EXPECT_GT(text->preferredSize().y, base.y * 1.4f);
    text->setLineSpacing(1.0f);
    text->setFontSize(80);
    // Glyph and line measures are rounded at each size, so doubling the font is only expected to
    // double the height within a tenth.
    EXPECT_NEAR(text->preferredSize().y, base.y * 2.0f, base.y * 0.1f);
    text->setText("");
    // An empty text takes no room at all, not the height of one empty line.
    EXPECT_EQ(text->preferredSize(), (Vec2{0, 0}));
}

// Best fit: a label of 48 in a 300 x 70 box (one line of 48 needs about 70).
TEST_F(TextTest, BestFitShrinksThenWrapsAndReportsWhatStillDoesNotFit) {
    text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->setFontSize(48);
    text->setMinFontSize(24);
    struct Case {
        const char* label;
        const char* text;
        Vec2 box;
        // shrinks also says whether the text overflows at its set size of 48, since only a text
        // that does not fit may be made smaller. overflows says it still does not fit at the
        // smallest size.
        bool shrinks, wraps, overflows;
    };
    const Case cases[] = {
        {"fits as set", "NEXT", {300, 70}, false, false, false},
        {"one line, smaller", "ROUE DE LA CHANCE", {300, 70}, true, false, false},
        {"one line, smaller, CJK", "ラッキールーレットを回す", {300, 70}, true, false, false},
        {"wrapped where the box is tall",
         "RULETA DE LA SUERTE PARA TODOS",
         {260, 160},
         true,
         true,
         false},
        {"too long for any size", "ПРОДОЛЖИТЬ ИГРУ ПОЗЖЕ СЕГОДНЯ", {120, 40}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        text->rectTransform().setSizeDelta(c.box);
        text->setText(c.text);
        // Best fit is switched off first so that overflows() judges the text at size 48; switched
        // on, it judges the fitted result.
        text->setBestFit(false);
        bool overflowsAsSet = text->overflows();
        EXPECT_EQ(overflowsAsSet, c.shrinks) << "a text that fits is left as it is";
        text->setBestFit(true);
        ASSERT_GT(text->preferredSize().y, 0.0f) << "the font opens";
        EXPECT_EQ(text->fittedFontSize() < 48, c.shrinks);
        // The search never goes below the minimum, even for the text that fits at no size.
        EXPECT_GE(text->fittedFontSize(), 24);
        EXPECT_EQ(text->fittedWraps(), c.wraps);
        EXPECT_EQ(text->overflows(), c.overflows);
        // A text too long for every allowed size has no bound to keep, so its size is not compared
        // with the box.
        if (!c.overflows) {
            EXPECT_LE(text->preferredSize().x, c.box.x + 1.0f);
            EXPECT_LE(text->preferredSize().y, c.box.y + 1.0f);
        }
    }
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->setFontSize(60);
    text->setMinFontSize(10);
    text->setBestFit(true);
    text->setText("PERSONNAGES");
    text->rectTransform().setSizeDelta({250, 200});
    // The fitted size is read before best fit is switched off. It must be below 60, or the step to
    // fitted + 1 would test a size the search was not allowed to use.
    int fitted = text->fittedFontSize();
    ASSERT_LT(fitted, 60);
    text->setBestFit(false);
    text->setFontSize(fitted + 1);
    EXPECT_TRUE(text->overflows()) << "one size more would not fit";
}

// A label sharing its rectangle with a pill keeps its margins from the pill's ends: it is laid
// out, fitted and drawn inside the rectangle less them.
TEST_F(TextTest, MarginsKeepTheTextOffTheRectanglesEdges) {
    text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->setAlignment(TextAnchor::MiddleCenter);
    text->setFontSize(26);
    text->setMinFontSize(12);
    text->setBestFit(true);
    text->setText("RÉCUPÉRER");
    text->rectTransform().setSizeDelta({170, 46});
    ASSERT_EQ(text->fittedFontSize(), 26) << "fits the whole rectangle";

    text->setMargins({25, 3, 25, 0});
    Rect inside = text->layoutRect();
    EXPECT_EQ(inside, (Rect{-60, -20, 120, 43}));
    EXPECT_LT(text->fittedFontSize(), 26);
    EXPECT_FALSE(text->overflows());
    EXPECT_LE(text->preferredSize().x, 120.5f);
    Rect block = text->blockRect(text->preferredSize());
    EXPECT_GE(block.x, inside.x - 0.5f);
    EXPECT_LE(block.x + block.width, inside.x + inside.width + 0.5f);
    EXPECT_NEAR(block.y + block.height * 0.5f, inside.center().y, 0.5f) << "centred in it";
}

}  // namespace
}  // namespace fz
