/*
 * Drives the text and image localization widgets against a small asset tree and checks what the
 * Text or Image beside them shows. The fixture resets preferences, the resource root, the sprite
 * cache and the manager, which are shared by the whole process, before each test. The helpers
 * build a widget inside a build scope and hand back its graphic. Tests then switch the language
 * through the manager and read the graphic again at once, so the change has to reach the widgets
 * within the setLanguage call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationImage.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationText.h"
#include "game/localization/TextExtension.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Fixture tables and pictures: "greeting" in English and German; "banner" is a 4x2 SVG in
// English and a 1x1 PNG in German, and French has none.
class LocalizationWidgetsTest : public fz::test::EngineTest {
protected:
    LocalizationWidgetsTest() {
        fz::Preferences::resetGlobal();
        fz::Resources::setRoot(fixtures() / "localization");
        fz::Sprite::clearCache();
        LocalizationManager::resetForTests();
        // Fixes the device language, so the starting table does not depend on the machine that
        // runs the tests.
        LocalizationManager::setSystemLanguageProvider([] { return std::string("English"); });
    }
    ~LocalizationWidgetsTest() override {
        LocalizationManager::resetForTests();
        LocalizationManager::setSystemLanguageProvider(nullptr);
        fz::Sprite::clearCache();
        fz::Preferences::resetGlobal();
    }

    // An object with a text widget and LocalizationText, awake once both are set up.
    fz::Text* localizedText(const std::string& key) {
        // addComponent returns before the key is assigned, so a widget that woke at once would
        // look up an empty key. The scope holds waking back until the function returns.
        fz::Scene::BuildScope build(scene());
        fz::GameObject* object = scene().createObject("label");
        auto* text = object->addComponent<fz::Text>();
        object->addComponent<LocalizationText>()->key = key;
        return text;
    }
    fz::Image* localizedImage(const std::string& key) {
        fz::Scene::BuildScope build(scene());
        fz::GameObject* object = scene().createObject("picture");
        auto* image = object->addComponent<fz::Image>();
        // A start size that matches neither fixture picture, so 4x2 or 1x1 later on proves that
        // the widget resized the rect.
        image->rectTransform().setSizeDelta({50.0f, 50.0f});
        object->addComponent<LocalizationImage>()->key = key;
        return image;
    }
    static LocalizationManager& manager() { return LocalizationManager::instance(); }
};

TEST_F(LocalizationWidgetsTest, TextExtensionSetsTheGameFontAndTheText) {
    fz::GameObject* object = scene().createObject("label");
    auto* text = object->addComponent<fz::Text>();
    text->setFont("fonts/Other");
    TextExtension::SetLocalizedText(text, "Hi^there");
    EXPECT_EQ(text->font(), "fonts/DIN Alternate Bold");
    // The caret stays as it is here, because turning '^' into a line break is the work of
    // parseTextTable.
    EXPECT_EQ(text->text(), "Hi^there");
    // A null text is accepted. There is nothing to check afterwards; the call only has to return.
    TextExtension::SetLocalizedText(nullptr, "ignored");
}

TEST_F(LocalizationWidgetsTest, TextShowsItsKeyOnCreationAndFollowsTheLanguage) {
    fz::Text* text = localizedText("greeting");
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->font(), TextExtension::kFont);
    manager().setLanguage("German");
    EXPECT_EQ(text->text(), "Hallo");
    manager().setLanguage("Korean");  // no table: every text reads empty
    EXPECT_EQ(text->text(), "");
}

TEST_F(LocalizationWidgetsTest, DestroyedWidgetStopsListening) {
    fz::Text* kept = localizedText("greeting");
    fz::Text* gone = localizedText("greeting");
    scene().destroy(&gone->gameObject());
    // The step gives the engine a frame to finish the destruction, so the switch below meets a
    // widget that is really gone.
    engine().step(kFrame);
    // A listener left behind would touch freed memory here (caught by the sanitizer).
    manager().setLanguage("German");
    EXPECT_EQ(kept->text(), "Hallo");
}

TEST_F(LocalizationWidgetsTest, WidgetsWithoutTheirGraphicDoNothing) {
    // There is no expectation in this test: it passes as long as nothing crashes or throws for an
    // object that has neither Text nor Image.
    fz::Scene::BuildScope build(scene());
    fz::GameObject* object = scene().createObject("bare");
    object->addComponent<LocalizationText>()->key = "greeting";
    object->addComponent<LocalizationImage>()->key = "banner";
    manager().setLanguage("German");
}

TEST_F(LocalizationWidgetsTest, ImageShowsTheLanguagePictureAtItsNativeSize) {
    fz::Image* image = localizedImage("banner");
    ASSERT_TRUE(image->overrideSprite());
    // Only the English picture is an SVG, so the vector flag tells which of the two files was
    // loaded.
    EXPECT_TRUE(image->overrideSprite()->isVector());
    EXPECT_EQ(image->rectTransform().sizeDelta(), (fz::Vec2{4.0f, 2.0f}));

    manager().setLanguage("German");
    ASSERT_TRUE(image->overrideSprite());
    EXPECT_FALSE(image->overrideSprite()->isVector());
    EXPECT_EQ(image->rectTransform().sizeDelta(), (fz::Vec2{1.0f, 1.0f}));

    manager().setLanguage("French");  // no picture: the widget's own sprite shows again
    EXPECT_FALSE(image->overrideSprite());
}

TEST_F(LocalizationWidgetsTest, SceneFilesSetTheKey) {
    const auto file = nlohmann::json::parse(R"({"objects": [{"name": "title", "components": [
        {"type": "Text"}, {"type": "LocalizationText", "key": "greeting"}]}]})");
    fz::SceneLoader::buildScene(scene(), file, "inline");
    fz::GameObject* title = scene().find("title");
    ASSERT_TRUE(title);
    ASSERT_TRUE(title->getComponent<fz::Text>());
    EXPECT_EQ(title->getComponent<fz::Text>()->text(), "Hello");
    // The inline scene has no image widget, so its registration is checked by name.
    EXPECT_TRUE(fz::ComponentRegistry::global().contains("LocalizationImage"));
}

}  // namespace
}  // namespace fizzle
