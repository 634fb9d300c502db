#include <gtest/gtest.h>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInstantiate.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class UiSceneFileTest : public test::EngineTest {
protected:
    ~UiSceneFileTest() override { Sprite::clearCache(); }

    // A failed ASSERT returns only from this helper and not from the test calling it, so the
    // caller still has to check that the scene's objects exist.
    void load() {
        auto file = Resources::loadJson("ui/Menu");
        ASSERT_TRUE(file.has_value());
        SceneLoader::buildScene(scene(), *file, "ui/Menu");
    }
};

TEST_F(UiSceneFileTest, BuildsWidgetsWithTheirFields) {
    LogCapture log;
    load();
    Canvas* canvas = scene().findObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 7);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 1.0f);

    GameObject* title = scene().find("Menu/Title");
    ASSERT_NE(title, nullptr);
    auto* titleRect = title->getComponent<RectTransform>();
    EXPECT_EQ(title->getComponents<RectTransform>().size(), 1u);
    EXPECT_EQ(titleRect->anchoredPosition(), (Vec2{0, -40}));
    EXPECT_EQ(titleRect->size(), (Vec2{640, 100}));
    Text* text = title->getComponent<Text>();
    EXPECT_EQ(text->text(), "Уровни");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->font(), "fonts/DIN Alternate Bold");
    EXPECT_EQ(text->color(), (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(text->margins(), (TextMargins{8, 4, 8, 0}));

    GameObject* play = scene().find("Menu/Play");
    Image* face = play->getComponent<Image>();
    ASSERT_NE(face->sprite(), nullptr);
    EXPECT_EQ(face->sprite()->name(), "button");
    EXPECT_EQ(face->type(), Image::Type::Sliced);
    Button* button = play->getComponent<Button>();
    EXPECT_EQ(button->transition, Button::Transition::Scale);
    EXPECT_FLOAT_EQ(button->pressedScale, 0.8f);
    EXPECT_EQ(button->targetGraphic.get(), face);

    GameObject* list = scene().find("Menu/List");
    auto* scroll = list->getComponent<ScrollView>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content.get(),
              list->transform().find("Content")->gameObject().getComponent<RectTransform>());
    EXPECT_FLOAT_EQ(scroll->elasticity, 0.2f);
    EXPECT_FLOAT_EQ(list->getComponent<Image>()->fillAmount(), 1.0f) << "clamped on load";

    GameObject* fade = scene().find("Menu/Fade");
    EXPECT_FALSE(fade->getComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_EQ(fade->getComponent<Text>()->fontSize(), 20) << "the good fields still load";
    EXPECT_TRUE(log.contains("Sideways")) << "an unknown alignment is reported";
}

TEST_F(UiSceneFileTest, InstantiatedUiTemplateKeepsItsLayout) {
    Canvas* canvas = test::makeCanvas(scene(), "HUD");
    GameObject* holder =
        test::makeWidget(scene(), canvas->transform(), "Holder", {100, 200}, {300, 300});
    GameObject* copy = instantiateUi("ui/Item", holder->transform());
    ASSERT_NE(copy, nullptr);
    auto* rt = copy->getComponent<RectTransform>();
    // The anchored position counts from the anchor and the local position from the holder's
    // centre, so the same place reads (10, -20) here and (-140, 130) below.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{10, -20}));
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // Anchored to the holder's upper-left corner: 150 left and 150 up from its centre.
    EXPECT_EQ(copy->transform().localPosition(), (Vec2{-150 + 10, 150 - 20}));
    // An unknown template gives null, so callers need to check the result before using it.
    EXPECT_EQ(instantiateUi("ui/NoSuchItem", holder->transform()), nullptr);
}

}  // namespace
}  // namespace fz
