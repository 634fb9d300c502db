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
        text->setHorizontalOverflow(HorizontalWrapMode::Wrap);
        text->rectTransform().setSizeDelta({1000, 100});
        text->setText(line);
        Vec2 wide = text->preferredSize();
        ASSERT_GT(wide.y, 0.0f) << "the font opens";
        EXPECT_LE(wide.x, 1000.0f);
        text->rectTransform().setSizeDelta({260, 100});
        Vec2 narrow = text->preferredSize();
        EXPECT_LE(narrow.x, 260.0f);
        EXPECT_GE(narrow.y, wide.y * 2.0f) << "broken into lines";
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        EXPECT_EQ(text->preferredSize(), wide) << "one line running past the edge";
    }
}

TEST_F(TextTest, SizeFollowsFontSizeAndLineSpacing) {
    text->setText("1\n2");
    Vec2 base = text->preferredSize();
    text->setLineSpacing(2.0f);
    EXPECT_GT(text->preferredSize().y, base.y * 1.4f);
    text->setLineSpacing(1.0f);
    text->setFontSize(80);
    EXPECT_NEAR(text->preferredSize().y, base.y * 2.0f, base.y * 0.1f);
    text->setText("");
    EXPECT_EQ(text->preferredSize(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace fz
