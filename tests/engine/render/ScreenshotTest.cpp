/*
 * Renders one frame with sprites, a line, particles and text in two scripts, then compares pixels
 * at chosen world points with the expected colours. The fixture supplies a tagged camera with a
 * dark background, and its helpers place sprites and convert world points to screen points for the
 * lookup. Text is drawn in screen space by queue items and judged by counting bright pixels, so
 * the exact glyph shapes do not matter.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace fz {
namespace {

constexpr const char* kJapanese = "こんにちは世界";
constexpr const char* kRussian = "Привет, мир";

// Screen-space text, the way a UI canvas draws through the queue.
class TextItem : public RenderItem {
public:
    TextItem(std::string text, Vec2 at, int order)
        : text_(std::move(text)), at_(at), order_(order) {}
    int sortingOrder() const override { return order_; }
    void draw(RenderContext& context) override {
        TextStyle style;
        style.size = 56;
        drawnSize = context.renderer().drawText(text_, style, at_, {0.5f, 0.5f}, {1, 1, 1, 1});
    }
    // Filled in by draw, so it holds a usable size only after a frame has drawn the item. The test
    // scans an area of this size.
    Vec2 drawnSize;

private:
    std::string text_;
    Vec2 at_;
    int order_;
};

class ScreenshotTest : public test::RenderTest {
protected:
    ScreenshotTest() {
        GameObject* cameraObject = scene().createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<Camera>();
        camera->setOrthographicSize(8);
        camera->setBackgroundColor({0.1f, 0.1f, 0.1f, 1});
    }
    SpriteRenderer* sprite(const char* path, Vec2 at, int order) {
        GameObject* object = scene().createObject(path);
        object->transform().setPosition(at);
        auto* renderer = object->addComponent<SpriteRenderer>();
        // The loaded sprite may be null when the asset is missing, which is why callers assert on
        // the returned renderer's sprite first.
        renderer->setSprite(Sprite::load(path));
        renderer->setSortingOrder(order);
        return renderer;
    }
    test::Rgba at(SDL_Surface* shot, Vec2 world) const {
        return pixelAt(shot, camera->worldToScreen(world));
    }
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, DrawsSpritesLineParticlesAndTextWherePlaced) {
    // The disc sprite (SVG, 1 x 1 units) is drawn over the red PNG (2 x 2 units) it overlaps.
    ASSERT_NE(sprite("render/blue_disc", {-1, 4}, 5)->sprite(), nullptr);
    // Created after the disc but with a lower order, so it is the sorting order and not the
    // creation order that must put the disc on top.
    ASSERT_NE(sprite("render/red_corner", {0, 4}, 0)->sprite(), nullptr);

    auto* line = scene().createObject("line")->addComponent<LineRenderer>();
    line->setPositions({{-3, 0}, {3, 0}});
    // The line covers 0.125 units on either side of y = 0, so the probe at y = 0.3 is clear of it.
    line->setWidth(0.25f);
    line->setColor({0.1f, 0.9f, 0.2f, 1});

    // Particles born at (0, -3) rise at 2 units/s; a second forward puts them at (0, -1).
    GameObject* emitter = scene().createObject("sparks");
    emitter->transform().setPosition({0, -3});
    auto* sparks = emitter->addComponent<ParticleSystem>();
    sparks->stop(true, true);
    sparks->rateOverTime = 0;
    sparks->bursts = {{0.0f, 30}};
    // With no radius and no angle all 30 particles follow one path and overlap, which gives a
    // solid patch to probe.
    sparks->shapeRadius = 0;
    sparks->shapeAngle = 0;
    sparks->startSpeed = 2;
    // The patch reaches 0.3 units around (0, -1), so the emitter's own place at (0, -3) shows
    // background.
    sparks->startSize = 0.6f;
    sparks->startLifetime = 10;
    sparks->startColor = {1, 0.9f, 0.1f, 1};
    sparks->simulate(1.0f);

    TextItem japanese(kJapanese, {360, 200}, 100), russian(kRussian, {360, 110}, 100);
    japanese.joinRenderQueue(engine());
    russian.joinRenderQueue(engine());

    Time::timeScale = 0;  // the frame draws what simulate left
    engine().step(1.0f / 60.0f);
    SDL_Surface* shot = capture("/tmp/fizzle-render-scene.png");
    ASSERT_NE(shot, nullptr);
    // pixelAt uses logical screen points as pixel indices without scaling, so the picture must
    // have exactly the logical size.
    ASSERT_EQ(shot->w, 720);
    ASSERT_EQ(shot->h, 1280);

    // Channels are the float colours times 255: 0.1 gives about 26, 0.9 about 230 and 0.2 gives
    // 51. The default tolerance of near absorbs rounding.
    const test::Rgba background{26, 26, 26, 255}, blue{32, 96, 255, 255}, white{255, 255, 255, 255},
        red{230, 30, 30, 255}, green{26, 230, 51, 255}, yellow{255, 230, 26, 255};
    struct Spot {
        Vec2 world;
        test::Rgba expected;
        const char* what;
    };
    // The disc sprite spans x from -1.5 to -0.5 and the PNG from -1 to 1. So x = -1.35 hits the
    // disc sprite alone, while x = -0.65 lies in both and shows which one is on top.
    const Spot spots[] = {
        {{-4.3f, 7.8f}, background, "camera background in the top-left corner"},
        {{-1.0f, 4.0f}, white, "centre of the SVG disc"},
        {{-1.35f, 4.0f}, blue, "SVG square around the disc"},
        {{-0.65f, 4.0f}, blue, "SVG over the PNG where they overlap (higher order)"},
        {{0.5f, 3.5f}, red, "opaque quarter of the PNG"},
        {{0.5f, 4.5f}, background, "transparent quarter of the PNG"},
        {{-2.5f, 0.0f}, green, "line"},
        {{-2.5f, 0.3f}, background, "just off the line"},
        {{0.0f, -1.0f}, yellow, "particles moved forward"},
        {{0.0f, -3.0f}, background, "emitter, left behind"},
    };
    for (const auto& spot : spots) {
        test::Rgba got = at(shot, spot.world);
        EXPECT_TRUE(got.near(spot.expected)) << spot.what << ": " << got;
    }

    // Text: glyphs of both scripts exist in the face, and each line left bright pixels.
    TTF_Font* font = Fonts::get(FontResolver::kDefaultFont, 56);
    ASSERT_NE(font, nullptr);
    // A font can draw a placeholder box for a glyph it lacks, and such boxes could pass the pixel
    // count below, so the face is asked about each character.
    for (char32_t c : std::u32string(U"こんにちは世界Привет")) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << static_cast<unsigned>(c);
    }
    for (const TextItem* text : {&japanese, &russian}) {
        // Guards the scan: a text that came out empty or very narrow would leave next to nothing
        // to look at.
        ASSERT_GT(text->drawnSize.x, 150.0f);
        int bright = 0;
        // Walks the text's box pixel by pixel. The box is centred on the item's position because
        // the text is drawn with the pivot (0.5, 0.5).
        for (float x = 360 - text->drawnSize.x / 2; x < 360 + text->drawnSize.x / 2; x += 1) {
            Vec2 centre = text == &japanese ? Vec2{360, 200} : Vec2{360, 110};
            for (float dy = -text->drawnSize.y / 2; dy < text->drawnSize.y / 2; dy += 1) {
                // The wider tolerance of 40 also counts pixels that edge smoothing has dimmed a
                // little.
                if (pixelAt(shot, {x, centre.y + dy}).near(white, 40)) ++bright;
            }
        }
        EXPECT_GT(bright, 300);
    }
}

}  // namespace
}  // namespace fz
