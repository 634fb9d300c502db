/*
 * Checks how a rectangle is placed from its anchors, pivot, offset and size delta, and how that
 * placement lives together with direct changes to the transform. A table of layouts covers the
 * placement itself. The other tests resize the shared parent, rotate, scale or move a child, and
 * then read the size, corners or anchored position back. Points are compared through expectNear,
 * which allows 1e-3 per axis.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// The size is the anchor span times the parent's size plus sizeDelta. The local position is the
// point between the anchors at the pivot's fraction, plus anchoredPosition. For the partial
// stretch, the width is 0.5 * 400 + 10 = 210 and the height 0.5 * 200 + 10 = 110. Pivot (1, 1)
// picks the upper anchor at (100, 50), and (3, 4) moves it to (103, 54). The lower-left corner is
// then (103 - 210, 54 - 110) = (-107, -56).
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 localPosition, size, lowerLeft;  // expected; lowerLeft in the parent's space
};

// The parent is 400 x 200 with its pivot in the middle: it spans (-200,-100)..(200,100).
const LayoutCase kLayouts[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {10, 20},
     {100, 50},
     {-40, -5}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}, {-190, -80}},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {5, -5},
     {50, 30},
     {-195, 95},
     {50, 30},
     {-195, 65}},
    {"bottom right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {60, 40},
     {190, -90},
     {60, 40},
     {130, -90}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 100}, {400, 80}, {-200, 20}},
    {"centre, pivot lower-left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {100, 100},
     {0, 0},
     {100, 100},
     {0, 0}},
    {"partial stretch, pivot upper-right",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {1, 1},
     {3, 4},
     {10, 10},
     {103, 54},
     {210, 110},
     {-107, -56}},
};

class RectTransformTest : public test::EngineTest {
protected:
    // Built on first use and shared by all children of one test, so resizing it later relayouts
    // children that already exist.
    RectTransform& parentRect() {
        if (!parent_) {
            GameObject* object = scene().createObject("panel");
            parent_ = object->addComponent<RectTransform>();
            parent_->setSizeDelta({400, 200});
        }
        return *parent_;
    }
    RectTransform& child(const char* name = "child") {
        GameObject* object = scene().createObject(name, &parentRect().transform());
        return *object->addComponent<RectTransform>();
    }
    RectTransform* parent_ = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, PlacesRectanglesByAnchorsPivotAndOffsets) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = child(c.name);
        rt.setAnchors(c.anchorMin, c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.anchoredPosition);
        expectNear(rt.transform().localPosition(), c.localPosition, "local position");
        expectNear(rt.size(), c.size, "size");
        // Corner 0 is the lower left and corner 2 the upper right. The table gives them in the
        // parent's space, which equals world space here because the parent is left unmoved,
        // unturned and unscaled.
        expectNear(rt.worldCorners()[0], c.lowerLeft, "lower-left corner");
        expectNear(rt.worldCorners()[2], c.lowerLeft + c.size, "upper-right corner");
        expectNear(rt.anchoredPosition(), c.anchoredPosition, "anchored position kept");
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsNewSize) {
    RectTransform& bar = child();
    bar.setAnchors({0, 1}, {1, 1});
    bar.setPivot({0.5f, 1});
    bar.setSizeDelta({0, 80});
    // A parent 400 high with its pivot in the middle has its top edge at y = 200. The bar's width
    // follows as 600 * 1 + 0.
    parentRect().setSizeDelta({600, 400});
    expectNear(bar.size(), {600, 80}, "size");
    expectNear(bar.transform().localPosition(), {0, 200}, "still at the top edge");
}

TEST_F(RectTransformTest, HonoursTheTransformsRotationAndScale) {
    RectTransform& box = child();
    box.setSizeDelta({100, 50});
    parentRect().transform().setLocalPosition({1000, 0});
    box.transform().setLocalRotation(90.0f);
    box.transform().setLocalScale({2.0f, 2.0f});
    auto corners = box.worldCorners();
    // Lower-left (-50,-25) scaled by 2 and turned a quarter: (50,-100) from the centre.
    expectNear(corners[0], {1050, -100}, "turned and scaled");
    // The turned and doubled box reaches 50 units sideways and 100 up and down from (1000, 0). The
    // first point fits only because of the turn, and the second would fit only without it.
    EXPECT_TRUE(box.containsWorldPoint({1000 + 40, 90}));
    EXPECT_FALSE(box.containsWorldPoint({1000 + 90, 40}));
    // A zero scale cannot be inverted to bring the point into local space. The point tested is the
    // box's own centre, so even that must be refused.
    box.transform().setLocalScale({0.0f, 2.0f});
    EXPECT_FALSE(box.containsWorldPoint({1000, 0})) << "a collapsed widget holds nothing";
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& box = child();
    box.setAnchors({0, 0}, {0, 0});
    box.setAnchoredPosition({30, 40});
    Vec2 local = box.transform().localPosition();
    // The anchor is the parent's lower-left corner (-200,-100), so the box starts at (-170,-60).
    // Moving it by (5,-10) has to show up as an anchored position of (35, 30).
    box.transform().setLocalPosition(local + Vec2{5, -10});
    expectNear(box.anchoredPosition(), {35, 30}, "direct move adopted");
    parentRect().setSizeDelta({500, 300});
    expectNear(box.anchoredPosition(), {35, 30}, "kept through a relayout");
    expectNear(box.transform().localPosition(), {-250 + 35, -150 + 30}, "relaid out");
    box.transform().setLocalPosition({0, 0});
    // The move to (0, 0) would otherwise be adopted like the one above, so it has to be discarded
    // before the anchored position is read.
    box.discardTransformOffset();
    expectNear(box.anchoredPosition(), {35, 30}, "discarded");
}

TEST_F(RectTransformTest, SetSizeAccountsForTheStretch) {
    RectTransform& box = child();
    box.setAnchors({0, 0}, {0.5f, 1});
    // The anchors span 0.5 * 400 = 200 by 200 units, so a size of 150 needs a delta of 150 - 200 =
    // -50 on both axes.
    box.setSize({150, 150});
    expectNear(box.size(), {150, 150}, "size");
    expectNear(box.sizeDelta(), {-50, -50}, "size delta");
}

}  // namespace
}  // namespace fz
