/*
 * Checks the image widget's own state and, separately, the triangles built for it. The ImageTest
 * fixture puts one 200 x 100 image on a canvas for tests of fill amount, sprite override and
 * native size. The ImageGeometryTest cases need no scene: they fill in an ImageShape, call
 * buildImageGeometry and measure the vertex list through area() and boundsOf().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/ImageGeometry.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// The tests use the result only for its pixel size and its identity, so a size given here stands
// in for a picture.
std::shared_ptr<const Sprite> spriteOfSize(Vec2 pixels, SpriteBorder border = {}) {
    SpriteSettings settings;
    settings.border = border;
    return std::make_shared<Sprite>("unused.png", "test", false, pixels, settings);
}

// Adds half the cross product of two edges for each three vertices. The absolute value makes the
// winding irrelevant, but overlapping triangles would count twice, so a correct total also speaks
// against overlap.
float area(const std::vector<UiVertex>& triangles) {
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 a = triangles[i].position, b = triangles[i + 1].position,
             c = triangles[i + 2].position;
        sum += std::abs(cross(b - a, c - a)) * 0.5f;
    }
    return sum;
}

Rect boundsOf(const std::vector<UiVertex>& triangles) {
    // at(0) throws on an empty list, so geometry that is missing fails the test instead of
    // yielding a made-up rectangle.
    Vec2 lo = triangles.at(0).position, hi = lo;
    for (const UiVertex& v : triangles) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class ImageTest : public test::EngineTest {
protected:
    ImageTest() {
        Canvas* canvas = test::makeCanvas(scene(), "HUD");
        image = test::makeImage(scene(), canvas->transform(), "Picture", {0, 0}, {200, 100});
    }
    Image* image = nullptr;
};

TEST_F(ImageTest, FillAmountStaysBetweenZeroAndOne) {
    // NaN compares false with everything, so a clamp built on plain comparisons could let it
    // through; here it must end as 0.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : cases) {
        image->setFillAmount(given);
        EXPECT_FLOAT_EQ(image->fillAmount(), kept) << given;
    }
}

TEST_F(ImageTest, OverrideSpriteIsShownInsteadOfTheSprite) {
    auto own = spriteOfSize({64, 32});
    auto localized = spriteOfSize({10, 40});
    image->setSprite(own);
    EXPECT_EQ(image->activeSprite(), own);
    image->setOverrideSprite(localized);
    EXPECT_EQ(image->activeSprite(), localized);
    EXPECT_EQ(image->sprite(), own);
    image->setOverrideSprite(nullptr);
    EXPECT_EQ(image->activeSprite(), own);
}

TEST_F(ImageTest, SetNativeSizeTakesTheShownSpritesPixels) {
    image->setNativeSize();
    EXPECT_EQ(image->rectTransform().size(), (Vec2{200, 100})) << "no sprite, no change";
    image->setSprite(spriteOfSize({64, 32}));
    image->setNativeSize();
    EXPECT_EQ(image->rectTransform().size(), (Vec2{64, 32}));
    image->setOverrideSprite(spriteOfSize({10, 40}));
    // With the anchors spread over the canvas width, the size is that width plus the size delta.
    // The native size must come out as 10 x 40 all the same, so the delta has to make up for the
    // stretch.
    image->rectTransform().setAnchors({0, 0}, {1, 0});  // stretched across the canvas
    image->setNativeSize();
    EXPECT_EQ(image->rectTransform().size(), (Vec2{10, 40}));
}

TEST(ImageGeometryTest, LinearFillsCoverTheirShareFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect covered;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, {0, 0, 50, 50}},
        {Image::FillMethod::Horizontal, Image::Right, {50, 0, 50, 50}},
        {Image::FillMethod::Vertical, Image::Bottom, {0, 0, 100, 25}},
        {Image::FillMethod::Vertical, Image::Top, {0, 25, 100, 25}},
    };
    for (const Case& c : cases) {
        ImageShape shape;
        shape.rect = {0, 0, 100, 50};
        shape.type = Image::Type::Filled;
        shape.fillMethod = c.method;
        shape.fillOrigin = c.origin;
        // Half of the 100 x 50 rectangle is 50 units wide for a horizontal fill and 25 high for a
        // vertical one. The origin says which edge the kept half touches.
        shape.fillAmount = 0.5f;
        auto triangles = buildImageGeometry(shape);
        EXPECT_EQ(boundsOf(triangles), c.covered) << static_cast<int>(c.method) << "/" << c.origin;
        // The picture is cut, not squeezed: uv follows position.
        for (const UiVertex& v : triangles) {
            EXPECT_FLOAT_EQ(v.uv.x, v.position.x / 100.0f);
            EXPECT_FLOAT_EQ(v.uv.y, v.position.y / 50.0f);
        }
    }
}

TEST(ImageGeometryTest, RadialFillSweepsFromItsOrigin) {
    ImageShape shape;
    shape.rect = {-50, -50, 100, 100};
    shape.type = Image::Type::Filled;
    shape.fillMethod = Image::FillMethod::Radial360;
    // The share of the area equals the share of the turn only at multiples of an eighth in a
    // square swept from its centre: 0.125 gives a triangle of 50 * 50 / 2 = 1250, which is 10000 *
    // 0.125. An amount such as 0.1 would not match this formula.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f}) {
        shape.fillAmount = amount;
        EXPECT_NEAR(area(buildImageGeometry(shape)), 10000.0f * amount, 0.5f) << amount;
    }
    // A quarter clockwise from the top is the upper-right quarter.
    shape.fillOrigin = Image::RadialTop;
    shape.fillAmount = 0.25f;
    expectRectNear(boundsOf(buildImageGeometry(shape)), {0, 0, 50, 50});
    // Swept the other way from the top, the same quarter lies upper left: x from -50 to 0, y from
    // 0 to 50.
    shape.fillClockwise = false;
    expectRectNear(boundsOf(buildImageGeometry(shape)), {-50, 0, 50, 50});
    // Nothing filled means no vertices at all, not triangles of zero area.
    shape.fillAmount = 0.0f;
    EXPECT_TRUE(buildImageGeometry(shape).empty());
}

TEST(ImageGeometryTest, SlicedKeepsItsBordersAndPreserveAspectLetterboxes) {
    ImageShape sliced;
    sliced.rect = {0, 0, 300, 100};
    sliced.type = Image::Type::Sliced;
    sliced.spriteSize = {64, 64};
    // With all four borders equal, the order of the sides in the array plays no part in this test.
    sliced.border[0] = sliced.border[1] = sliced.border[2] = sliced.border[3] = 16;
    auto cells = buildImageGeometry(sliced);
    // Nine cells of two triangles with three vertices each make 54. The check must stop the test
    // on failure, because the next lines index into the first cell.
    ASSERT_EQ(cells.size(), 9u * 6u);
    // The lower-left cell: 16 x 16 units showing the sprite's 16-pixel corner.
    EXPECT_EQ(boundsOf({cells.begin(), cells.begin() + 6}), (Rect{0, 0, 16, 16}));
    // The third vertex lies on the cell's right edge, 16 pixels into a 64-pixel sprite: 16 / 64 =
    // 0.25.
    EXPECT_FLOAT_EQ(cells[2].uv.x, 0.25f);

    ImageShape keep;
    keep.rect = {0, 0, 200, 200};
    keep.preserveAspect = true;
    keep.spriteSize = {100, 50};
    // The 100 x 50 sprite can grow by min(200 / 100, 200 / 50) = 2, giving 200 x 100. The 100
    // units of height left over are split evenly, so the picture starts at y = 50.
    EXPECT_EQ(boundsOf(buildImageGeometry(keep)), (Rect{0, 50, 200, 100}));
}

}  // namespace
}  // namespace fz
