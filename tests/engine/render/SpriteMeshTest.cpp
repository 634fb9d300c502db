#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"

namespace fz {
namespace {

// A 40 x 20 pixel sprite with 10-pixel side borders and 5-pixel top and bottom ones.
Sprite framed() {
    return Sprite("frame.png", "frame", false, {40, 20}, {{0.5f, 0.5f}, 10.0f, {10, 5, 10, 5}, {}});
}

TEST(SpriteMeshTest, SimpleIsOneQuadOverTheRect) {
    Sprite s = framed();
    auto quads = buildSpriteQuads(s, SpriteDrawMode::Simple, {-1, -2}, {4, 3}, 0.1f);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].min, (Vec2{-1, -2}));
    EXPECT_EQ(quads[0].max, (Vec2{3, 1}));
    EXPECT_EQ(quads[0].uvMin, (Vec2{0, 0}));
    EXPECT_EQ(quads[0].uvMax, (Vec2{1, 1}));
    EXPECT_TRUE(buildSpriteQuads(s, SpriteDrawMode::Simple, {}, {0, 3}, 0.1f).empty());
}

TEST(SpriteMeshTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    Sprite s = framed();
    auto quads = buildSpriteQuads(s, SpriteDrawMode::Sliced, {0, 0}, {10, 4}, 0.1f);
    ASSERT_EQ(quads.size(), 9u);
    // Lower-left corner: 1 x 0.5 units showing the 10 x 5 pixel corner.
    EXPECT_EQ(quads[0].min, (Vec2{0, 0}));
    EXPECT_EQ(quads[0].max, (Vec2{1, 0.5f}));
    EXPECT_EQ(quads[0].uvMax, (Vec2{0.25f, 0.25f}));
    // Centre: the rest, showing the middle of the picture.
    EXPECT_EQ(quads[4].min, (Vec2{1, 0.5f}));
    EXPECT_EQ(quads[4].max, (Vec2{9, 3.5f}));
    EXPECT_EQ(quads[4].uvMin, (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(quads[4].uvMax, (Vec2{0.75f, 0.75f}));
    EXPECT_EQ(quads[8].max, (Vec2{10, 4}));
}

TEST(SpriteMeshTest, BordersThatDoNotFitShrinkInProportion) {
    Sprite s = framed();
    auto quads = buildSpriteQuads(s, SpriteDrawMode::Sliced, {0, 0}, {1, 4}, 0.1f);
    ASSERT_EQ(quads.size(), 6u) << "no middle column is left";
    EXPECT_FLOAT_EQ(quads[0].max.x, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].min.x, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].max.x, 1.0f);
}

TEST(SpriteMeshTest, TiledRepeatsTheMiddleAndCutsTheLastTile) {
    Sprite s("tile.png", "tile", false, {10, 10}, {{0.5f, 0.5f}, 10.0f, {}, {}});
    auto quads = buildSpriteQuads(s, SpriteDrawMode::Tiled, {0, 0}, {2.5f, 1}, 0.1f);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[2].min, (Vec2{2, 0}));
    EXPECT_EQ(quads[2].max, (Vec2{2.5f, 1}));
    EXPECT_FLOAT_EQ(quads[2].uvMax.x, 0.5f) << "half a tile shows half the picture";
    Sprite f = framed();
    auto framedQuads = buildSpriteQuads(f, SpriteDrawMode::Tiled, {0, 0}, {6, 2}, 0.1f);
    // Columns: border, two 2-unit middle tiles, border; rows: border, middle, border.
    EXPECT_EQ(framedQuads.size(), 12u);
}

}  // namespace
}  // namespace fz
