/*
 * Checks that a grid places the children of a scroll view's content in rows and columns and sets
 * the content's height to fit them. A test sets the grid's fields, adds children, runs a frame so
 * that the layout takes place, and then reads the rectangles. The height is the top and bottom
 * padding, plus the rows, plus the spacing between rows, and the scroll view relies on it for its
 * range. The last test reads the grid's settings from scene JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// A 600 x 400 list in the middle of the screen whose content hangs from the top and is laid
// out by a grid.
class GridLayoutTest : public test::EngineTest {
protected:
    GridLayoutTest() {
        Canvas* canvas = test::makeCanvas(scene(), "Menu");
        Image* view = test::makeImage(scene(), canvas->transform(), "List", {0, 0}, {600, 400});
        list = view->gameObject().addComponent<ScrollView>();
        GameObject* contentObject = scene().createObject("Content", &view->transform());
        content = contentObject->addComponent<RectTransform>();
        // The content stretches across the view's top edge and its pivot is at the top, so it
        // grows downwards. With a size delta of 0 in x it is as wide as the view, and the height
        // of 50 is a start value that the grid replaces.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 50});
        list->content = content;
        grid = contentObject->addComponent<GridLayout>();
    }

    std::vector<RectTransform*> addChildren(int count) {
        std::vector<RectTransform*> added;
        for (int i = 0; i < count; ++i) {
            GameObject* child =
                scene().createObject("Item" + std::to_string(i), &content->transform());
            // Wherever the child was, the layout owns its rectangle.
            RectTransform* rt = child->addComponent<RectTransform>();
            // Anchors, size and position are all set to values the grid would not choose, so a
            // child that was skipped would show up in the checks.
            rt->setAnchors({0, 0}, {1, 0});
            rt->setSizeDelta({10, 10});
            rt->setAnchoredPosition({77, 88});
            added.push_back(rt);
        }
        return added;
    }
    float contentHeight() const { return content->size().y; }

    ScrollView* list = nullptr;
    RectTransform* content = nullptr;
    GridLayout* grid = nullptr;
};

// One grid setup, the child to look at and the results expected. Padding is given as left, right,
// top, bottom.
struct GridCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int columns;
    Vec2 cell;
    Vec2 spacing;
    RectOffset padding;
    int count;
    int probe;            // the child looked at
    Vec2 probeCentre;     // its anchoredPosition: from the top centre of the content
    float contentHeight;  // padding and rows
};

// Joins the list fixture with the table, so each row runs against a newly built scene.
class GridLayoutCase : public GridLayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutCase, PlacesTheChildAndFitsTheContentHeight) {
    const GridCase& c = GetParam();
    grid->columns = c.columns;
    grid->cellSize = c.cell;
    grid->spacing = c.spacing;
    grid->padding = c.padding;
    std::vector<RectTransform*> children = addChildren(c.count);
    // The grid does its work during the frame, so the rectangles are read only after it.
    frames(1);

    EXPECT_FLOAT_EQ(contentHeight(), c.contentHeight);
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 0.0f) << "the width stays as anchored";
    // An empty grid has a height to check but no child, and indexing the vector would go out of
    // range.
    if (c.count == 0) return;
    RectTransform& probe = *children[static_cast<size_t>(c.probe)];
    EXPECT_EQ(probe.anchoredPosition(), c.probeCentre);
    EXPECT_EQ(probe.size(), c.cell);
    EXPECT_EQ(probe.anchorMin(), (Vec2{0.5f, 1}));
    EXPECT_EQ(probe.anchorMax(), (Vec2{0.5f, 1}));
    EXPECT_EQ(probe.pivot(), (Vec2{0.5f, 0.5f}));
}

// For the first list the height is 20 + 5 * 100 + 4 * 10 + 30 = 590, and the last centre is 20 + 4
// * 110 + 50 = 510 below the top. Seven children in three columns make three rows: 10 + 3 * 200 +
// 2 * 20 + 10 = 660. Child 3 starts the second row, with its centre at 10 + 220 + 100 = 330. The
// empty grid keeps just its padding, 12 + 8 = 20, with no spacing taken off.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridLayoutCase,
    ::testing::Values(
        // A list: one column, 100 high with 10 between, 20 above and 30 below.
        GridCase{"ListFirst", 1, {500, 100}, {0, 10}, {0, 0, 20, 30}, 5, 0, {0, -70}, 590},
        GridCase{"ListLast", 1, {500, 100}, {0, 10}, {0, 0, 20, 30}, 5, 4, {0, -510}, 590},
        // Three columns 150 wide, 30 apart: centres at -180, 0, 180.
        GridCase{"GridRowStart", 3, {150, 200}, {30, 20}, {0, 0, 10, 10}, 7, 3, {-180, -330}, 660},
        GridCase{"GridRowEnd", 3, {150, 200}, {30, 20}, {0, 0, 10, 10}, 7, 5, {180, -330}, 660},
        // The last, lone child of a row keeps its column.
        GridCase{"GridLone", 3, {150, 200}, {30, 20}, {0, 0, 10, 10}, 7, 6, {-180, -550}, 660},
        // More padding on the left moves the block right by half the difference.
        GridCase{"Padded", 2, {100, 50}, {20, 0}, {40, 0, 0, 0}, 2, 0, {-40, -25}, 50},
        // Columns below one read as a list.
        GridCase{"NoColumns", 0, {100, 50}, {0, 5}, {}, 3, 2, {0, -135}, 160},
        GridCase{"Empty", 4, {100, 50}, {0, 5}, {0, 0, 12, 8}, 0, 0, {}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridLayoutTest, SkipsInactiveChildrenAndFollowsChanges) {
    grid->cellSize = {500, 100};
    std::vector<RectTransform*> children = addChildren(3);
    // An inactive child takes no cell, so two rows of 100 remain and the third child moves up into
    // the second row.
    children[1]->gameObject().setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(contentHeight(), 200.0f);
    EXPECT_EQ(children[2]->anchoredPosition(), (Vec2{0, -150})) << "takes the hidden one's place";

    children[1]->gameObject().setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(contentHeight(), 300.0f);
    EXPECT_EQ(children[1]->anchoredPosition(), (Vec2{0, -150}));
    EXPECT_EQ(children[2]->anchoredPosition(), (Vec2{0, -250}));

    // Two frames let the removal finish and the grid lay out the two children that are left.
    scene().destroy(&children[0]->gameObject());
    frames(2);
    EXPECT_FLOAT_EQ(contentHeight(), 200.0f);
    EXPECT_EQ(children[1]->anchoredPosition(), (Vec2{0, -50}));
}

TEST_F(GridLayoutTest, TheScrollViewReachesTheLastChild) {
    grid->cellSize = {500, 100};
    grid->spacing = {0, 20};
    std::vector<RectTransform*> children = addChildren(10);
    frames(1);
    // Ten rows of 100 and nine gaps of 20. The scroll figures below are worked out from this
    // height, so the test stops here if it is wrong.
    ASSERT_FLOAT_EQ(contentHeight(), 1180.0f);

    // 0 is the bottom of the list, where the content has moved up by its height less the view's
    // 400.
    list->setVerticalNormalizedPosition(0.0f);
    frames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 1180.0f - 400.0f, 0.01f);
    // The last child's bottom edge sits on the view's bottom edge.
    auto corners = children.back()->worldCorners();
    // Taken back into the view's own space, where its centre is 0, the bottom edge of a view 400
    // high is at -200.
    float bottom = list->transform().inverseTransformPoint(corners[0]).y;
    EXPECT_NEAR(bottom, -200.0f, 0.01f);
}

TEST_F(GridLayoutTest, ReadsItsSettingsFromASceneFile) {
    // Padding can be a list of four numbers or an object with named sides. Sides left out are 0,
    // and a grid with no column count has one column.
    nlohmann::json file = nlohmann::json::parse(R"({"objects": [
        {"name": "Grid", "components": [{"type": "RectTransform"},
            {"type": "GridLayout", "cellSize": [200, 280], "spacing": [24, 16], "columns": 3,
             "padding": [1, 2, 3, 4]}]},
        {"name": "Column", "components": [{"type": "RectTransform"},
            {"type": "GridLayout", "padding": {"top": 30, "bottom": 10}}]}
    ]})");
    LogCapture log;
    SceneLoader::buildScene(scene(), file, "grids");
    // The text after the check is evaluated only when it fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    auto* g = scene().find("Grid")->getComponent<GridLayout>();
    EXPECT_EQ(g->cellSize, (Vec2{200, 280}));
    EXPECT_EQ(g->spacing, (Vec2{24, 16}));
    EXPECT_EQ(g->columns, 3);
    EXPECT_EQ(g->padding, (RectOffset{1, 2, 3, 4}));
    auto* l = scene().find("Column")->getComponent<GridLayout>();
    EXPECT_EQ(l->columns, 1);
    EXPECT_EQ(l->padding, (RectOffset{0, 0, 30, 10}));
}

}  // namespace
}  // namespace fz
