/*
 * Loads pictures as sprites, checks their size, pivot, border and sharing, then checks what the
 * renderer makes of them. Sizes go from pixels to world units through the pixels per unit, and a
 * SpriteRenderer carries them through the object's transform. Vector pictures get a texture per
 * range of drawn sizes, while bitmaps keep one. The last test draws a frame and samples its
 * pixels, so it also depends on the camera's scale.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace fz {
namespace {

using SpriteTest = test::RenderTest;

// A vector picture's size is read from its root element instead of rasterising it at load; it
// must be the size the rasteriser gives, for every picture the game ships.
TEST_F(SpriteTest, EveryShippedVectorPictureDeclaresTheSizeItRastersAt) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FIZZLE_ASSET_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        auto sprite = Sprite::fromFile(entry.path(), "shipped", {});
        ASSERT_NE(sprite, nullptr) << entry.path();
        // Decoding the file separately gives a reference that does not depend on how Sprite found
        // its size.
        SDL_Surface* decoded = IMG_Load(entry.path().string().c_str());
        ASSERT_NE(decoded, nullptr) << entry.path();
        EXPECT_EQ(sprite->pixelSize(),
                  (Vec2{static_cast<float>(decoded->w), static_cast<float>(decoded->h)}))
            << entry.path();
        SDL_FreeSurface(decoded);
        ++checked;
    }
    // Without this the test would pass when the directory holds no vector pictures.
    EXPECT_GT(checked, 0);
}

TEST_F(SpriteTest, AVectorPictureWithoutADeclaredSizeIsMeasuredByRasterising) {
    test::TempDir dir;
    // The first picture has a viewBox but no width or height. The second declares a fractional
    // width, and 12.5 must come out as 13 pixels.
    const std::pair<const char*, Vec2> cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 20"><rect width="30" height="20"/></svg>)",
         {30, 20}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="12.5px" height="7"><rect width="12" height="7"/></svg>)",
         {13, 7}},
    };
    int n = 0;
    for (const auto& [text, size] : cases) {
        auto file = dir.path() / ("picture" + std::to_string(n++) + ".svg");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before fromFile reads it.
        std::ofstream(file) << text;
        auto sprite = Sprite::fromFile(file, "picture", {});
        ASSERT_NE(sprite, nullptr) << text;
        SDL_Surface* decoded = IMG_Load(file.string().c_str());
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(sprite->pixelSize(), size) << text;
        EXPECT_EQ(sprite->pixelSize(),
                  (Vec2{static_cast<float>(decoded->w), static_cast<float>(decoded->h)}));
        SDL_FreeSurface(decoded);
    }
}

TEST_F(SpriteTest, LoadsByPathWithoutExtension) {
    auto disc = Sprite::load("render/blue_disc");
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->isVector());
    EXPECT_EQ(disc->name(), "blue_disc");
    EXPECT_EQ(disc->pixelSize(), (Vec2{100, 100}));
    EXPECT_EQ(disc->size(), (Vec2{1, 1})) << "100 pixels per unit by default";
    EXPECT_EQ(disc->pivot(), (Vec2{0.5f, 0.5f}));

    auto corner = Sprite::load("render/red_corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_FALSE(corner->isVector());
    EXPECT_EQ(corner->pixelSize(), (Vec2{20, 20}));
    EXPECT_EQ(corner->size(), (Vec2{2, 2})) << "its settings file says 10 pixels per unit";
    // Comparing the pointers shows that a second load shares the first sprite.
    EXPECT_EQ(Sprite::load("render/red_corner"), corner) << "loaded once";
}

TEST_F(SpriteTest, ReadsPivotAndBordersFromTheSettingsFile) {
    auto bar = Sprite::load("render/bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pivot(), (Vec2{0, 0.5f}));
    EXPECT_EQ(bar->size(), (Vec2{4, 1}));
    EXPECT_EQ(bar->border(), (SpriteBorder{10, 5, 10, 5}));
    // With the pivot at the middle of the left end, the 4 by 1 bar runs from x 0 to 4 and from y
    // -0.5 to 0.5.
    Bounds b = bar->bounds();
    EXPECT_EQ(b.min(), (Vec2{0, -0.5f}));
    EXPECT_EQ(b.max(), (Vec2{4, 0.5f}));
}

TEST_F(SpriteTest, MissingIsNullQuietlyAndBrokenIsLogged) {
    LogCapture log;
    // The missing sprite has to come first, because the broken one fills the log that is expected
    // to be empty here.
    EXPECT_EQ(Sprite::load("render/no_such_sprite"), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Sprite::load("render/broken"), nullptr);
    EXPECT_TRUE(log.contains("broken.png"));
}

TEST_F(SpriteTest, VectorsAreRasterisedAtTheDrawnSize) {
    auto disc = Sprite::load("render/blue_disc");
    ASSERT_NE(disc, nullptr);
    // Asks the renderer for the texture at a scale and SDL for its width. The scale multiplies the
    // picture's own 100 pixels, so 0.3 needs at least 30.
    auto textureWidth = [&](float scale) {
        int w = 0, h = 0;
        SDL_QueryTexture(renderer().spriteTexture(*disc, scale), nullptr, nullptr, &w, &h);
        return w;
    };
    EXPECT_EQ(textureWidth(1.0f), 100);
    // The raster may be larger than needed but not smaller, or it would be blurred when drawn. One
    // step of 19% above 30 is about 35.7, and above 250 about 297.5, which gives the upper limits.
    int small = textureWidth(0.3f), large = textureWidth(2.5f);
    EXPECT_GE(small, 30);
    EXPECT_LT(small, 36) << "at most one step (about 19%) above the drawn size";
    EXPECT_GE(large, 250);
    EXPECT_LT(large, 298);
    EXPECT_EQ(renderer().spriteTexture(*disc, 0.31f), renderer().spriteTexture(*disc, 0.3f))
        << "nearby sizes share a raster";

    auto bar = Sprite::load("render/bar");
    ASSERT_NE(bar, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(renderer().spriteTexture(*bar, 0.5f), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 25) << "the picture keeps its shape";

    auto corner = Sprite::load("render/red_corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(renderer().spriteTexture(*corner, 3.0f), renderer().spriteTexture(*corner, 0.5f))
        << "bitmaps have one size";
}

TEST_F(SpriteTest, RendererBoundsFollowTheTransformAndDrawMode) {
    GameObject* object = scene().createObject("bar");
    object->transform().setPosition({1, 2});
    object->transform().setLocalScale({2, 1});
    auto* renderer = object->addComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->bounds().size(), (Vec2{0, 0})) << "no sprite";
    renderer->setSprite(Sprite::load("render/bar"));
    // The left end stays at x = 1 and the width of 4 doubles, so the right edge is 1 + 4 * 2 = 9.
    // The height of 1 lies evenly around y = 2.
    Bounds b = renderer->bounds();
    EXPECT_EQ(b.min(), (Vec2{1, 1.5f}));
    EXPECT_EQ(b.max(), (Vec2{9, 2.5f}));
    renderer->setSize({1, 3});
    EXPECT_EQ(renderer->bounds().max(), (Vec2{9, 2.5f})) << "Simple draws the sprite's size";
    // Now the set size of 1 by 3 counts, still scaled by the transform: x runs from 1 to 1 + 1 * 2
    // = 3, and y from 2 - 1.5 to 2 + 1.5.
    renderer->setDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(renderer->bounds().min(), (Vec2{1, 0.5f}));
    EXPECT_EQ(renderer->bounds().max(), (Vec2{3, 3.5f}));
}

TEST_F(SpriteTest, SlicedDrawsAtTheSetSizeFromThePivot) {
    GameObject* cameraObject = scene().createObject("cam");
    // An orthographic size of 8 is half the view's height, so 16 units cover 1280 pixels. That is
    // the 80 pixels per unit used below, with the origin at pixel (360, 640).
    cameraObject->addComponent<Camera>()->setOrthographicSize(8);
    GameObject* object = scene().createObject("frame");
    auto* sliced = object->addComponent<SpriteRenderer>();
    sliced->setSprite(Sprite::load("render/bar"));
    sliced->setDrawMode(SpriteDrawMode::Sliced);
    sliced->setSize({4, 2});
    sliced->setColor({1, 1, 1, 1});
    frames(1);
    SDL_Surface* shot = capture("/tmp/fizzle-render-sliced.png");
    ASSERT_NE(shot, nullptr);
    const test::Rgba green{48, 192, 80, 255};
    // The pivot is the left end, at the origin.
    EXPECT_FALSE(pixelAt(shot, {360 - 0.1f * 80, 640}).near(green));
    // The samples lie a tenth of a unit, 8 pixels, to either side of an edge, so smoothing at the
    // edge cannot change the result.
    EXPECT_TRUE(pixelAt(shot, {360 + 0.1f * 80, 640}).near(green));
    EXPECT_TRUE(pixelAt(shot, {360 + 3.9f * 80, 640}).near(green)) << "stretched to 4 units";
    EXPECT_FALSE(pixelAt(shot, {360 + 4.1f * 80, 640}).near(green));
    // Two units of height around a centred pivot reach 1 unit from the middle, so 0.95 is inside
    // and 1.05 is outside.
    EXPECT_TRUE(pixelAt(shot, {360 + 80, 640 + 0.95f * 80}).near(green)) << "2 units high";
    EXPECT_FALSE(pixelAt(shot, {360 + 80, 640 + 1.05f * 80}).near(green));
}

}  // namespace
}  // namespace fz
