/*
 * Tests the no-internet and video-loading dialogs as loaded from their prefabs. The fixture builds
 * a DialogController in code and fills its table of prefab paths by dialog type. Behaviour tests
 * open dialogs through show(), run frames until they settle, then read texts, fade, sounds and
 * time scale. The screenshot tests add a headless renderer to the same fixture and judge a few
 * pixels instead, skipping when no renderer is ready. The time scale and the localization are
 * static state that the dialogs and the assertions share.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/input/Input.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/DialogNoInternet.h"
#include "game/ui/DialogVideoLoading.h"
#include "tests/game/ui/DialogTestScene.h"
#include "tests/support/screen/HeadlessScreen.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

// The notices as the game ships them, in English, from a controller made in code.
class ShippedNoticesTest : public test::DialogTest {
protected:
    // The table is indexed by the numeric value of DialogType, so it gets its full size before
    // use() writes the first entry. Only the four types set here receive a prefab path, and tests
    // on this fixture keep to those. Sound is switched on because popups() counts effects that
    // were played.
    ShippedNoticesTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        LocalizationManager::resetForTests();
        PrefManager::setSoundEnable(true);
        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::noInternet, "Prefabs/Dialogs/DialogNoInternet");
        use(*dialogs, DialogType::videoLoading, "Prefabs/Dialogs/DialogVideoLoading");
        // Kinds that show no pop-up sound, with a notice's template.
        use(*dialogs, DialogType::win, "Prefabs/Dialogs/DialogNoInternet");
        use(*dialogs, DialogType::Loading, "Prefabs/Dialogs/DialogVideoLoading");
    }
    // Localization state outlives the fixture, so it is reset on the way out too and the next test
    // does not inherit a language.
    ~ShippedNoticesTest() override { LocalizationManager::resetForTests(); }

    // Indexing does not grow the vector: baseDialogs must already reach past the value of the
    // type.
    static void use(DialogController& c, DialogType type, std::string path) {
        c.baseDialogs[static_cast<size_t>(type)].path = std::move(path);
    }
    // Gives a marker naming the path when the object or its Text is missing, so a renamed child
    // shows up as a readable mismatch and not as a null pointer.
    static std::string textAt(Dialog& dialog, std::string_view path) {
        fz::Transform* found = dialog.transform().find(path);
        fz::Text* text = found ? found->gameObject().getComponent<fz::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
    // Where a widget's centre is on the screen.
    static fz::Vec2 screenCentre(fz::Transform& widget) {
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (100, 40) and
        // (300, 80) give (200, 60). The canvas above the widget turns that world point into the
        // screen point a tap needs.
        auto corners = fz::rectTransformOf(widget.gameObject()).worldCorners();
        fz::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        return widget.gameObject().getComponentInParent<fz::Canvas>()->worldToScreen(centre);
    }
    // This is a running total for the test, so expected values add up from one show to the next.
    int popups() const { return audio->count(Kind::Effect, "popup"); }
};

// The title and message are compared exactly, including the line break inside the message.
struct NoticeCase {
    DialogType type;
    const char* title;
    const char* message;
};

class ShippedNotice : public ShippedNoticesTest,
                      public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ShippedNotice, ShowsItsLocalizedTextsAndClosesFromItsButtonsAndTheBackKey) {
    // ASSERT stops the test here on null, since the lines below all use the pointer.
    Dialog* notice = show(GetParam().type, DialogShow::OVER_CURRENT);
    ASSERT_NE(notice, nullptr);
    // The cast proves that the prefab carries the dialog's own class and not just some Dialog.
    if (GetParam().type == DialogType::noInternet) {
        EXPECT_NE(dynamic_cast<DialogNoInternet*>(notice), nullptr);
    } else {
        EXPECT_NE(dynamic_cast<DialogVideoLoading*>(notice), nullptr);
    }
    EXPECT_TRUE(notice->closeOnBack);
    // An open notice holds the time scale at 0, so an animator on scaled time would never finish
    // the fade.
    EXPECT_EQ(notice->anim->updateMode, fz::Animator::UpdateMode::UnscaledTime);
    // Pressed in a level or over the pause dialog, it must show above both.
    EXPECT_GE(notice->sortingOrder(), 300);
    EXPECT_EQ(textAt(*notice, "Panel/Ribbon/Title"), GetParam().title);
    EXPECT_EQ(textAt(*notice, "Panel/Message"), GetParam().message);
    EXPECT_EQ(textAt(*notice, "Panel/Ok/Label"), "OK");
    auto* fade = notice->getComponent<fz::CanvasGroup>();
    // Three frames must land in the middle of the fade: past its start but short of full alpha.
    frames(3);
    EXPECT_GT(fade->alpha, 0.0f) << "fading in, in real time";
    EXPECT_LT(fade->alpha, 1.0f);
    settle();
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);

    notice->Close();
    settle();

    // Real taps on the OK button and the cross, then the back key.
    for (const char* closer : {"Panel/Ok", "Panel/Close", ""}) {
        // Names the closer in failure messages, as the same assertions run for each of them.
        SCOPED_TRACE(closer);
        Dialog* again = show(GetParam().type, DialogShow::OVER_CURRENT);
        // The tap point is read from where the widget is now, so the opening has to be over first.
        settle();
        // The empty string ends at its first character and selects the back key.
        if (*closer) {
            fz::Input::injectTap(screenCentre(*again->transform().find(closer)));
        } else {
            fz::Input::injectBackKey();
        }
        frames(3);
        // Three frames after the input the notice already counts as closed and the game runs
        // again, while the object may still be active. Only after settle() must it be inactive.
        EXPECT_TRUE(again->isClosed());
        EXPECT_FALSE(controller().IsDialogShowing());
        EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
        settle();
        EXPECT_FALSE(again->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notices, ShippedNotice,
    ::testing::Values(NoticeCase{DialogType::noInternet, "NO CONNECTION",
                                 "Please check your\ninternet connection."},
                      NoticeCase{DialogType::videoLoading, "VIDEO LOADING",
                                 "The video is not ready yet.\nPlease try again soon."}));

TEST_F(ShippedNoticesTest, ThePopupSoundPlaysOnTheFirstShowOfMostKindsOnly) {
    Dialog* notice = show(DialogType::noInternet, DialogShow::OVER_CURRENT);
    EXPECT_EQ(popups(), 1);
    // STACK keeps the first notice beneath, and closing the upper one makes it current again.
    Dialog* over = show(DialogType::videoLoading, DialogShow::STACK);
    EXPECT_EQ(popups(), 2);
    over->Close();
    EXPECT_EQ(controller().current.get(), notice);
    EXPECT_EQ(popups(), 2) << "shown again from the stack: no sound";

    // These two types borrow the prefabs that made a sound above, so the silence must come from
    // the type and not from the template.
    show(DialogType::win, DialogShow::OVER_CURRENT);
    show(DialogType::Loading, DialogShow::OVER_CURRENT);
    EXPECT_EQ(popups(), 2) << "win and Loading are silent";
}

// Draws a notice over a plain background. The picture goes to
// $FIZZLE_SCREENSHOT_DIR when set (to look at), else to a temporary folder.
class NoticeScreenshotTest : public ShippedNoticesTest {
protected:
    using Rgb = fz::test::HeadlessScreen::Rgb;
    Rgb at(fz::Vec2 screen) { return screen_.pixelAt(screen); }

    // Built after the base fixture, whose engine it needs, and destroyed before it.
    fz::test::HeadlessScreen screen_{engine()};
};

struct ShotCase {
    DialogType type;
    const char* file;
};

class NoticeScreenshot : public NoticeScreenshotTest,
                         public ::testing::WithParamInterface<ShotCase> {};

TEST_P(NoticeScreenshot, IsACentredPopUpOverADimmedScreen) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    frames(1);
    // Sampled before the notice opens, at a point near the screen's corner that the panel does not
    // cover, so the same pixel can be compared later.
    Rgb plain = at({20, 20});

    show(GetParam().type, DialogShow::OVER_CURRENT);
    settle();
    ASSERT_FALSE(screen_.save(GetParam().file).empty());

    Rgb dimmed = at({20, 20});
    // Brightness is the sum of the three channels. A plain sum of 600 must fall below 450 and stay
    // above 150.
    int before = plain.r + plain.g + plain.b, after = dimmed.r + dimmed.g + dimmed.b;
    EXPECT_LT(after, before * 3 / 4) << "the screen behind is dimmed";
    EXPECT_GT(after, before / 4) << "but still seen";
    Rgb paper = at({120, 660});  // inside the frame, beside the message
    EXPECT_GT(paper.r, 230);
    EXPECT_GT(paper.g, 220);
    // Points count upward from the bottom: the button is at 510, below the paper sampled at 660.
    Rgb okButton = at({250, 510});
    EXPECT_GT(okButton.g, okButton.r) << "the green OK button near the bottom of the panel";
    EXPECT_GT(okButton.g, okButton.b);
}

// The whole platform in one frame: world sprites, a line, particles moved on while the
// game is frozen, text in two scripts on a canvas, and a notice over all of it.
TEST_F(NoticeScreenshotTest, ASceneWithEverythingAndANoticeOverIt) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    // Higher orders draw later: the background at -100 lies behind the box and balloon at 1, and
    // the particles at 5 come in front of them.
    auto sprite = [&](const char* path, fz::Vec2 at, int order) {
        fz::GameObject* object = scene().createObject(path);
        object->transform().setPosition(at);
        auto* renderer = object->addComponent<fz::SpriteRenderer>();
        renderer->setSprite(fz::Sprite::load(path));
        renderer->setSortingOrder(order);
        return renderer;
    };
    sprite("Backgrounds/bg_meadow", {0, 0}, -100);
    sprite("Sprites/Level/box", {-2.5f, -5.0f}, 1);
    sprite("Sprites/Level/balloon_red", {2.5f, -4.5f}, 1);
    auto* rope = scene().createObject("rope")->addComponent<fz::LineRenderer>();
    rope->setPositions({{-3.5f, 5.0f}, {0.0f, 4.0f}, {3.5f, 5.0f}});
    rope->setWidth(0.12f);
    rope->setColor({0.45f, 0.27f, 0.12f, 1.0f});
    fz::GameObject* sparks = scene().createObject("sparks");
    sparks->transform().setPosition({0.0f, -6.0f});
    auto* burst = sparks->addComponent<fz::ParticleSystem>();
    burst->startColor = {1.0f, 0.85f, 0.2f, 1.0f};
    burst->startSize = fz::FloatRange{0.3f};
    burst->startSpeed = fz::FloatRange{2.0f};
    burst->rateOverTime = 30.0f;
    burst->setSortingOrder(5);

    fz::GameObject* hud = scene().createObject("hud");
    hud->addComponent<fz::Canvas>();
    // Both anchors sit at the top centre of the canvas, so a negative y moves the line down. At
    // -90 and -170 the lines are 80 apart, exactly their height, so they touch without
    // overlapping.
    auto line = [&](const char* text, float y) {
        fz::GameObject* object = scene().createObject(text, &hud->transform());
        auto& rect = fz::rectTransformOf(*object);
        rect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.setAnchoredPosition({0.0f, y});
        rect.setSize({680.0f, 80.0f});
        auto* label = object->addComponent<fz::Text>();
        label->setText(text);
        label->setFontSize(52);
        label->setAlignment(fz::TextAnchor::MiddleCenter);
        label->setColor({0.25f, 0.16f, 0.1f, 1.0f});
    };
    line("ステージクリア！", -90.0f);
    line("Уровень пройден!", -170.0f);

    show(DialogType::noInternet, DialogShow::OVER_CURRENT);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    // With the time scale at 0 the effect gets no game time, so it is advanced one second by hand.
    // At 30 particles a second that is ample for a count above 0.
    burst->simulate(1.0f);
    settle();
    EXPECT_GT(burst->particleCount(), 0) << "the effect moved on while the game stood still";
    ASSERT_FALSE(screen_.save("platform_showcase.png").empty());
    Rgb paper = at({120, 660});
    EXPECT_GT(paper.r, 230) << "the notice is on top of the scene";
    // The limit of 600 is an average of 200 per channel, at a point near the top edge and clear of
    // the panel.
    Rgb sky = at({20, 1260});
    EXPECT_LT(sky.r + sky.g + sky.b, 3 * 200) << "the scene behind is dimmed";
}

INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeScreenshot,
    ::testing::Values(ShotCase{DialogType::noInternet, "dialog_no_internet.png"},
                      ShotCase{DialogType::videoLoading, "dialog_video_loading.png"}));

}  // namespace
}  // namespace fizzle
