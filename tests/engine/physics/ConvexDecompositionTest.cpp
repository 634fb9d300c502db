/*
 * Checks the splitting of outlines into convex pieces and the building of a convex hull from loose
 * points. Each named outline is split with a limit of 8 corners, and the pieces are judged by
 * number, size, convexity, winding and summed area rather than by exact corners, so a different
 * but valid split still passes. Separate tests handle input without area and the hull's removal of
 * surplus points.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConvexDecomposition.h"

namespace fz {
namespace {

// Looks for a right turn between successive edges, so it accepts counter-clockwise order only: a
// clockwise square has edges (0, 1) then (1, 0), whose cross product is -1. The small tolerance
// lets straight runs through.
bool convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (cross(b - a, c - b) < -1e-5f) return false;
    }
    return true;
}

std::vector<Vec2> regular(int corners) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) out.push_back(rotated({1, 0}, 360.0f * i / corners));
    return out;
}

struct Case {
    const char* name;
    std::vector<Vec2> outline;
    size_t minPieces, maxPieces;
};

class ConvexPieces : public ::testing::TestWithParam<Case> {};

TEST_P(ConvexPieces, CoverTheOutlineWithSmallConvexPieces) {
    const Case& c = GetParam();
    // The limit alone can force a cut: the twelve-gon is already convex, but 12 corners exceed 8,
    // so two pieces are expected.
    auto pieces = convexPieces(c.outline, 8);
    EXPECT_GE(pieces.size(), c.minPieces);
    EXPECT_LE(pieces.size(), c.maxPieces);
    float area = 0.0f;
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(convex(piece));
        EXPECT_GT(signedArea(piece), 0.0f) << "counter-clockwise";
        area += signedArea(piece);
    }
    // A clockwise outline has a negative signed area while its pieces come out positive, hence the
    // absolute value.
    EXPECT_NEAR(area, std::abs(signedArea(c.outline)), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexPieces,
    ::testing::Values(Case{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
                      Case{"ClockwiseSquareWithRepeatsAndCollinear",
                           {{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0.5f}, {1, 0}},
                           1,
                           1},
                      Case{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 2},
                      Case{"TwelveGon", regular(12), 2, 2},
                      Case{"Comb",
                           {{0, 0},
                            {5, 0},
                            {5, 2},
                            {4, 2},
                            {4, 1},
                            {3, 1},
                            {3, 2},
                            {2, 2},
                            {2, 1},
                            {1, 1},
                            {1, 2},
                            {0, 2}},
                           3,
                           6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvexPieces, NoAreaGivesNoPieces) {
    // Three points on one line, then only two points: neither encloses anything.
    EXPECT_TRUE(convexPieces(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(convexPieces(std::vector<Vec2>{{0, 0}, {1, 0}}).empty());
}

TEST(ConvexHull, DropsInnerCollinearAndWeldedPoints) {
    // (0.5, 0) lies on the bottom edge, (0.5, 0.5) is inside, and (1.001, 1) is 0.001 from (1, 1),
    // within the weld distance of 0.005. That leaves the four corners of the unit square.
    std::vector<Vec2> points{{0, 0}, {1, 0}, {0.5f, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}, {1.001f, 1}};
    auto hull = convexHull(points, 0.005f);
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_NEAR(signedArea(hull), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace fz
