#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/window/HeadlessWindow.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/HeadlessDrawTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace fz {
namespace {

struct Rgb {
    int r, g, b;
};

// Draws frames into a headless window and reads its pixels back (y up, like the screen).
class RenderedUiTest : public test::HeadlessDrawTest {
protected:
    RenderedUiTest() {
        // The canvas stays null when there is no renderer, so each test asserts ready() before
        // touching it.
        if (ready()) canvas = test::makeCanvas(scene(), "UI");
    }

    void drawFrame() {
        // The frame has to run before the pixels are read. Until the first call the copy is empty,
        // and at() would throw.
        frames(1);
        pixels_ = readFrame();
    }
    Rgb at(Vec2 screen) const {
        // The rows are stored top first while y counts upwards, so y = 0 is row 1279 and y = 1279
        // is row 0.
        int x = static_cast<int>(screen.x), row = 1279 - static_cast<int>(screen.y);
        // The checked vector access throws for an index beyond the frame instead of reading stray
        // memory.
        std::uint32_t p = pixels_.at(static_cast<size_t>(row * 720 + x));
        // A pixel is 0xAARRGGBB, so red sits 16 bits up and green 8. For 0xffffc21a this gives
        // 255, 194, 26, and the alpha is dropped.
        return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
    }
    // Each channel is compared on its own. The slack absorbs rounding and soft edges while the
    // colours checked below stay well apart.
    static bool near(Rgb a, Rgb b, int tolerance = 24) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels in a screen rectangle that differ from a colour.
    int countUnlike(Rect area, Rgb colour) const {
        int count = 0;
        // The right and upper edges are left out, so a 400 x 60 area visits exactly 24000 pixels.
        for (int y = int(area.y); y < int(area.y + area.height); ++y) {
            for (int x = int(area.x); x < int(area.x + area.width); ++x) {
                if (!near(at({float(x), float(y)}), colour)) ++count;
            }
        }
        return count;
    }
    bool saveScreenshot(const std::filesystem::path& file) { return window().saveScreenshot(file); }

    Canvas* canvas = nullptr;

private:
    std::vector<std::uint32_t> pixels_;
};

Text* makeText(Scene& scene, Transform& parent, const char* name, Vec2 centre, Vec2 size,
               const char* utf8, int fontSize, TextAnchor alignment) {
    Text* text = test::makeWidget(scene, parent, name, centre, size)->addComponent<Text>();
    text->setText(utf8);
    text->setFontSize(fontSize);
    text->setAlignment(alignment);
    return text;
}

TEST_F(RenderedUiTest, DrawsImagesFillsButtonsAndTextInAnyLanguage) {
    ASSERT_TRUE(ready());
    const Rgb black{0, 0, 0};
    // Centred on the screen, the panel covers x from 50 to 670 and y from 140 to 1140, which
    // leaves (20, 20) on the background.
    Image* panel = test::makeImage(scene(), canvas->transform(), "Panel", {0, 0}, {620, 1000});
    panel->setSprite(Sprite::load("ui/panel"));
    panel->setType(Image::Type::Sliced);

    Image* track = test::makeImage(scene(), panel->transform(), "Track", {0, 300}, {500, 60});
    track->setColor({0.25f, 0.2f, 0.15f, 1});
    // The bar lies exactly over its track, from x = 110 to 610 around y = 940. Half filled, it
    // ends at x = 360, so the samples at 160 and 560 fall on either side of the cut.
    Image* bar = test::makeImage(scene(), track->transform(), "Bar", {0, 0}, {500, 60});
    bar->setColor({0.9f, 0.3f, 0.1f, 1});
    bar->setType(Image::Type::Filled);
    bar->setFillAmount(0.5f);

    Image* star = test::makeImage(scene(), panel->transform(), "Star", {0, 120}, {160, 160});
    star->setSprite(Sprite::load("ui/star"));
    Image* timer = test::makeImage(scene(), panel->transform(), "Timer", {200, 120}, {100, 100});
    timer->setColor({0.2f, 0.5f, 0.9f, 1});
    timer->setType(Image::Type::Filled);
    timer->setFillMethod(Image::FillMethod::Radial360);
    timer->setFillOrigin(Image::RadialTop);
    // 0.6 of a turn is 216 degrees: the whole right half and 36 degrees past the bottom. The
    // lower-right sample, at 135 degrees, is covered, and the upper-left one, at 315, is not.
    timer->setFillAmount(0.6f);

    test::CountingButton next;
    test::makeButton(scene(), panel->transform(), "Next", {0, -320}, {360, 120}, next);
    // makeButton fills in next.button, through which the image and transform of the new widget are
    // reached.
    Image* face = next.button->getComponent<Image>();
    face->setSprite(Sprite::load("ui/button"));
    face->setType(Image::Type::Sliced);
    makeText(scene(), next.button->transform(), "Label", {0, 0}, {360, 120}, "次のレベル", 44,
             TextAnchor::MiddleCenter)
        ->setColor({1, 1, 1, 1});

    Text* title = makeText(scene(), panel->transform(), "Title", {0, 420}, {560, 80},
                           "ステージクリア！", 52, TextAnchor::MiddleCenter);
    title->setColor({0.45f, 0.25f, 0.1f, 1});
    Text* russian = makeText(scene(), panel->transform(), "Body", {0, -120}, {520, 180},
                             "Уровень пройден! Получено монет: 25", 36, TextAnchor::UpperLeft);
    russian->setColor({0.2f, 0.2f, 0.2f, 1});
    drawFrame();

    // A copy to look at, when asked for.
    if (const char* keep = std::getenv("FIZZLE_UI_SCREENSHOT")) {
        EXPECT_TRUE(saveScreenshot(keep));
    }
    // This screenshot is written on every run, so saving is tested even when no copy was asked
    // for.
    test::TempDir dir;
    EXPECT_TRUE(saveScreenshot(dir.path() / "ui.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ui.png"));

    // Outside the panel: the cleared background.
    EXPECT_TRUE(near(at({20, 20}), black));
    // The panel's fill in its middle, away from the widgets on it.
    EXPECT_TRUE(near(at({360 - 250, 640 + 200}), {0xf4, 0xea, 0xd5}));
    // The bar: filled on its left half, the track showing on the right.
    EXPECT_TRUE(near(at({360 - 200, 640 + 300}), {230, 77, 26}));
    // Colours are the widget's fractions times 255: 0.25, 0.2 and 0.15 give about 64, 51 and 38.
    EXPECT_TRUE(near(at({360 + 200, 640 + 300}), {64, 51, 38}));
    // The star's yellow in its middle.
    EXPECT_TRUE(near(at({360, 640 + 120}), {0xff, 0xc2, 0x1a}));
    // The clock sweeps clockwise from the top: its last quarter (upper left) is still empty.
    EXPECT_TRUE(near(at({360 + 200 + 25, 640 + 120 - 25}), {51, 128, 230}));
    EXPECT_TRUE(near(at({360 + 200 - 25, 640 + 120 + 25}), {0xf4, 0xea, 0xd5}));
    // The button face, sliced: its lower green near the bottom edge.
    EXPECT_TRUE(near(at({360 - 150, 640 - 370}), {0x3f, 0xae, 0x49}));
    // Glyphs of each text change pixels inside their boxes.
    EXPECT_GT(countUnlike({360 - 200, 640 + 390, 400, 60}, {0xf4, 0xea, 0xd5}), 400) << "Japanese";
    // The box spans y from 430 to 610 and its text starts at the upper left, so only the top 60
    // units are searched for glyphs.
    EXPECT_GT(countUnlike({360 - 260, 640 - 120 + 30, 520, 60}, {0xf4, 0xea, 0xd5}), 400)
        << "Russian";
    // The button's centre is at y = 320, and this strip covers the 20 units on either side of it,
    // where the centred label runs.
    EXPECT_GT(countUnlike({360 - 120, 640 - 340, 240, 40}, {0x3f, 0xae, 0x49}), 200) << "label";
}

TEST_F(RenderedUiTest, OverrideSpriteIsWhatIsDrawn) {
    ASSERT_TRUE(ready());
    Image* flag = test::makeImage(scene(), canvas->transform(), "Flag", {0, 0}, {100, 100});
    flag->setSprite(Sprite::load("ui/red"));
    drawFrame();
    EXPECT_TRUE(near(at({360, 640}), {255, 0, 0}));
    flag->setOverrideSprite(Sprite::load("ui/blue"));
    drawFrame();
    EXPECT_TRUE(near(at({360, 640}), {0, 0, 255}));
    // Clearing the override must bring the sprite set first back to the screen, which shows that
    // the override never replaced it.
    flag->setOverrideSprite(nullptr);
    drawFrame();
    EXPECT_TRUE(near(at({360, 640}), {255, 0, 0}));
}

// The nine pieces of a sliced image meet on whatever fraction of a pixel their edges fall (a
// level tile in a scrolled list): no see-through row or column between them.
TEST_F(RenderedUiTest, SlicedPiecesMeetOnAnyFractionOfAPixel) {
    ASSERT_TRUE(ready());
    const Rgb red{255, 0, 0};
    const float fractions[] = {0.2f, 0.45f, 0.7f};
    const Vec2 size{101.3f, 203.7f};
    for (int i = 0; i < 3; ++i) {
        float f = fractions[i];
        Vec2 centre{-220.0f * static_cast<float>(1 - i) + f, f + 0.15f};
        Image* tile = test::makeImage(scene(), canvas->transform(), "Tile", centre, size);
        tile->setSprite(Sprite::load("ui/solid"));
        tile->setType(Image::Type::Sliced);
    }
    drawFrame();
    for (int i = 0; i < 3; ++i) {
        float f = fractions[i];
        Vec2 centre{360.0f - 220.0f * static_cast<float>(1 - i) + f, 640.0f + f + 0.15f};
        // Whole pixels inside the tile, one in from its edges.
        float left = std::ceil(centre.x - size.x * 0.5f) + 1.0f;
        float bottom = std::ceil(centre.y - size.y * 0.5f) + 1.0f;
        float right = std::floor(centre.x + size.x * 0.5f) - 1.0f;
        float top = std::floor(centre.y + size.y * 0.5f) - 1.0f;
        EXPECT_EQ(countUnlike({left, bottom, right - left, top - bottom}, red), 0)
            << "a tile at a fraction of " << f;
    }
}

TEST_F(RenderedUiTest, ViewportClipsAndGroupsFade) {
    ASSERT_TRUE(ready());
    Image* view = test::makeImage(scene(), canvas->transform(), "View", {0, 0}, {200, 200});
    view->setColor({0, 0, 0, 1});
    view->gameObject().addComponent<RectMask2D>();
    // The child reaches from y = 340 to 940 but its masked parent only from 540 to 740. The sample
    // at 730 is inside both, and the one at 790 is inside the child alone.
    Image* tall = test::makeImage(scene(), view->transform(), "Tall", {0, 0}, {100, 600});
    tall->setColor({0, 1, 0, 1});
    // This image hangs on the canvas and not in the view, so the mask does not cut it off at y =
    // 1040.
    Image* faded = test::makeImage(scene(), canvas->transform(), "Faded", {0, 400}, {100, 100});
    faded->gameObject().addComponent<CanvasGroup>()->alpha = 0.5f;
    drawFrame();
    EXPECT_TRUE(near(at({360, 640 + 90}), {0, 255, 0})) << "inside the view";
    EXPECT_TRUE(near(at({360, 640 + 150}), {0, 0, 0})) << "clipped away";
    // White at alpha 0.5 over the black background gives 255 * 0.5, about 128. The tolerance is
    // tighter here because the exact mix is what is being tested.
    EXPECT_TRUE(near(at({360, 640 + 400}), {128, 128, 128}, 8)) << "half-faded white";
}

}  // namespace
}  // namespace fz
