/*
 * Checks that Linescript keeps a LineRenderer's first two points on its own object and on
 * ConnectedObj, and that LineLayer passes its sorting order to the same line. The fixture ties a
 * balloon to a weight; the tests move or destroy an end, run frames and read the points back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/play/scenery/LineLayer.h"
#include "game/play/scenery/Linescript.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class LinescriptTest : public fz::test::EngineTest {
protected:
    // A balloon at (1, 2) on a string tied to a weight at (1, -1).
    LinescriptTest() {
        balloon = scene().createObject("balloon");
        balloon->transform().setPosition({1.0f, 2.0f});
        line = balloon->addComponent<fz::LineRenderer>();
        weight = scene().createObject("weight");
        weight->transform().setPosition({1.0f, -1.0f});
        string = balloon->addComponent<Linescript>();
        string->ConnectedObj = weight;
    }

    fz::GameObject* balloon = nullptr;
    fz::GameObject* weight = nullptr;
    fz::LineRenderer* line = nullptr;
    Linescript* string = nullptr;
};

TEST_F(LinescriptTest, TheStringRunsBetweenBothEndsAsTheyMove) {
    frames(1);
    ASSERT_EQ(line->positionCount(), 2) << "a bare line gets its two points";
    EXPECT_EQ(line->getPosition(0), (fz::Vec2{1.0f, 2.0f}));
    EXPECT_EQ(line->getPosition(1), (fz::Vec2{1.0f, -1.0f}));

    balloon->transform().setPosition({-2.0f, 5.0f});
    weight->transform().setPosition({3.0f, 0.5f});
    frames(1);
    EXPECT_EQ(line->getPosition(0), (fz::Vec2{-2.0f, 5.0f}));
    EXPECT_EQ(line->getPosition(1), (fz::Vec2{3.0f, 0.5f}));
}

TEST_F(LinescriptTest, ALineInLocalSpaceGetsLocalPoints) {
    // In local space the points are relative to the balloon at (1, 2), so the weight at (1, -1)
    // becomes (0, -3).
    line->setUseWorldSpace(false);
    frames(1);
    EXPECT_EQ(line->getPosition(0), (fz::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(line->getPosition(1), (fz::Vec2{0.0f, -3.0f}));
}

TEST_F(LinescriptTest, OnlyTheFirstTwoPointsOfALongerLineMove) {
    // The line already has enough points, so its count stays 3 and the third point is left alone.
    line->setPositions({{0, 0}, {0, 0}, {7, 7}});
    frames(1);
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->getPosition(1), (fz::Vec2{1.0f, -1.0f}));
    EXPECT_EQ(line->getPosition(2), (fz::Vec2{7.0f, 7.0f}));
}

TEST_F(LinescriptTest, ALostFarEndLeavesTheStringAsItWas) {
    frames(1);
    scene().destroy(weight);
    frames(1);
    // The balloon moves after the weight is gone, which shows that the near end is no longer
    // updated either: point 0 stays at (1, 2).
    balloon->transform().setPosition({5.0f, 5.0f});
    frames(2);
    EXPECT_EQ(line->getPosition(0), (fz::Vec2{1.0f, 2.0f}));
    EXPECT_EQ(line->getPosition(1), (fz::Vec2{1.0f, -1.0f}));

    fz::GameObject* bare = scene().createObject("bare");  // no line renderer at all
    // The far end is valid here, so the missing line is the only thing this object lacks; the
    // component must not add one itself.
    bare->addComponent<Linescript>()->ConnectedObj = balloon;
    frames(2);
    EXPECT_EQ(bare->getComponent<fz::LineRenderer>(), nullptr);
}

TEST_F(LinescriptTest, LineLayerSetsTheSortingOrderOfTheLine) {
    balloon->addComponent<LineLayer>()->sortingOrder = -7;
    frames(1);
    EXPECT_EQ(line->sortingOrder(), -7);
}

}  // namespace
}  // namespace fizzle
