/*
 * Checks that TileContent sizes its sprite to the frame on the parent object, less a margin, and
 * draws it one sorting step above. The fixture sets up the frame and a child tile with the default
 * margin; the tests change the margin or leave out the parent, then run a frame so that the
 * component can act.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/scenery/TileContent.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

std::shared_ptr<const fz::Sprite> picture() {
    return std::make_shared<fz::Sprite>("", "tile", false, fz::Vec2{100.0f, 100.0f},
                                        fz::SpriteSettings{});
}

// A sliced frame 3 x 2 units at sorting order 5, with an inner tile below it.
class TileContentTest : public fz::test::EngineTest {
protected:
    TileContentTest() {
        fz::GameObject* frameObject = scene().createObject("frame");
        frame = frameObject->addComponent<fz::SpriteRenderer>();
        frame->setSprite(picture());
        frame->setDrawMode(fz::SpriteRenderer::DrawMode::Sliced);
        frame->setSize({3.0f, 2.0f});
        frame->setSortingOrder(5);
        // The tile is made a child of the frame object, which is how TileContent comes to its
        // frame.
        fz::GameObject* tileObject = scene().createObject("tile", &frameObject->transform());
        tile = tileObject->addComponent<fz::SpriteRenderer>();
        tile->setSprite(picture());
        tile->setDrawMode(fz::SpriteRenderer::DrawMode::Sliced);
        content = tileObject->addComponent<TileContent>();
    }

    fz::SpriteRenderer* frame = nullptr;
    fz::SpriteRenderer* tile = nullptr;
    TileContent* content = nullptr;
};

TEST_F(TileContentTest, TheTileFillsItsFrameLessTheMarginAndIsDrawnOverIt) {
    frames(1);
    // The default margin of 0.2 is taken once from each side length: 3 - 0.2 = 2.8 and 2 - 0.2 =
    // 1.8.
    EXPECT_NEAR(tile->size().x, 2.8f, 1e-5f);
    EXPECT_NEAR(tile->size().y, 1.8f, 1e-5f);
    EXPECT_EQ(tile->sortingOrder(), 6);
}

TEST_F(TileContentTest, AMarginWiderThanTheFrameLeavesAnEmptyTile) {
    // The width would be 3 - 3.5 = -0.5 and is held at 0, while the height is still 2 - 0.5 = 1.5.
    content->offset = {3.5f, 0.5f};
    frames(1);
    EXPECT_EQ(tile->size(), (fz::Vec2{0.0f, 1.5f}));
}

TEST_F(TileContentTest, WithoutAFrameTheTileKeepsItsOwnSize) {
    // This object has a renderer of its own but no parent. If that renderer were taken for the
    // frame, the size would shrink to 3.8 and the order rise to 3.
    fz::GameObject* loose = scene().createObject("loose");
    auto* renderer = loose->addComponent<fz::SpriteRenderer>();
    renderer->setSprite(picture());
    renderer->setDrawMode(fz::SpriteRenderer::DrawMode::Sliced);
    renderer->setSize({4.0f, 4.0f});
    renderer->setSortingOrder(2);
    loose->addComponent<TileContent>();
    frames(1);
    EXPECT_EQ(renderer->size(), (fz::Vec2{4.0f, 4.0f}));
    EXPECT_EQ(renderer->sortingOrder(), 2);
}

}  // namespace
}  // namespace fizzle
