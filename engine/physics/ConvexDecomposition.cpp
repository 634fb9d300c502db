/*
 * Turns 2D outlines and point sets into convex polygons, with tolerances for floating-point noise.
 * convexPieces() cleans the outline, makes it counter-clockwise and, unless it is convex already,
 * passes it through earClip() and mergeNeighbours(). That order matters: the corner tests read a
 * positive turn as convex, which holds only for counter-clockwise points. convexHull() is a
 * separate path that shares just turn() with the rest.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>

namespace fz {

namespace {

// Serves both as a squared distance, merging neighbouring vertices within 0.001 of each other, and
// as the limit up to which a turn() counts as straight.
constexpr float kCollinear = 1e-6f;

using Polygon = std::vector<Vec2>;

// Positive for a left turn at b: (0,0), (1,0), (1,1) gives 1, while ending at (1,-1) gives -1.
// Zero means straight on or straight back.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - b);
}

// Drops repeated and collinear vertices; the outline is closed.
Polygon simplified(std::span<const Vec2> outline) {
    Polygon points;
    for (Vec2 p : outline) {
        if (points.empty() || (p - points.back()).lengthSquared() > kCollinear) points.push_back(p);
    }
    while (points.size() > 1 && (points.front() - points.back()).lengthSquared() <= kCollinear)
        points.pop_back();
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < points.size(); ++i) {
            size_t n = points.size();
            Vec2 a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
            // The tolerance grows with the edges but never drops below kCollinear: two edges of
            // length 10 allow 1e-4, two of 0.1 still 1e-6. Removing a corner changes the turns at
            // its neighbours, so the scan starts over.
            float scale = (b - a).length() * (c - b).length();
            if (std::abs(turn(a, b, c)) <= kCollinear * std::max(scale, 1.0f)) {
                points.erase(points.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    return points;
}

bool isConvex(const Polygon& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        if (turn(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -kCollinear) return false;
    }
    return true;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a vertex that touches
// the cut blocks that ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return turn(a, b, p) >= 0.0f && turn(b, c, p) >= 0.0f && turn(c, a, p) >= 0.0f;
}

std::vector<Polygon> earClip(Polygon outline) {
    std::vector<Polygon> triangles;
    std::vector<size_t> left(outline.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    while (left.size() > 3) {
        size_t n = left.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = outline[left[(i + n - 1) % n]], b = outline[left[i]],
                 c = outline[left[(i + 1) % n]];
            if (turn(a, b, c) <= kCollinear) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                Vec2 p = outline[left[j]];
                // Skips the ear's own corners by value, and with them other vertices at the same
                // place, which would otherwise count as inside and block the ear.
                if (p == a || p == b || p == c) continue;
                empty = !insideTriangle(p, a, b, c);
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
        }
        // A broken (self-crossing) outline has no ear left: keep what was found.
        if (!clipped) break;
    }
    if (left.size() == 3) {
        Polygon last{outline[left[0]], outline[left[1]], outline[left[2]]};
        if (turn(last[0], last[1], last[2]) > kCollinear) triangles.push_back(last);
    }
    return triangles;
}

// The union of p and q across their shared edge, or empty when they share none.
Polygon joined(const Polygon& p, const Polygon& q) {
    // Counter-clockwise neighbours run along their common edge in opposite directions, so a-b in p
    // is looked for as b-a in q. Exact comparison works because the pieces copy their vertices
    // from one outline. With p = A B C and q = A C D the match is C-A, giving A B C and then D.
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            if (q[j] != b || q[(j + 1) % q.size()] != a) continue;
            Polygon out;
            for (size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);
            for (size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);
            return simplified(out);
        }
    }
    return {};
}

void mergeNeighbours(std::vector<Polygon>& pieces, size_t maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Polygon u = joined(pieces[i], pieces[j]);
                // A size below 3 also covers pieces without a common edge, for which joined()
                // returns an empty polygon. Each merge removes one piece, so the outer loop ends.
                if (u.size() < 3 || u.size() > maxVertices || !isConvex(u)) continue;
                pieces[i] = std::move(u);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
}

// A convex polygon with too many vertices, cut into fans that fit.
std::vector<Polygon> splitConvex(const Polygon& p, size_t maxVertices) {
    std::vector<Polygon> pieces;
    size_t start = 0;
    while (start + 2 < p.size()) {
        size_t end = std::min(start + maxVertices - 1, p.size() - 1);
        Polygon piece{p[0]};
        for (size_t k = std::max<size_t>(start, 1); k <= end; ++k) piece.push_back(p[k]);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
        start = end;
    }
    return pieces;
}

}  // namespace

float signedArea(std::span<const Vec2> outline) {
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i)
        area += cross(outline[i], outline[(i + 1) % outline.size()]);
    return area * 0.5f;
}

std::vector<Vec2> convexHull(std::span<const Vec2> points, float weldDistance) {
    std::vector<Vec2> sorted;
    for (Vec2 p : points) {
        bool unique = std::none_of(sorted.begin(), sorted.end(), [&](Vec2 q) {
            return (p - q).lengthSquared() < weldDistance * weldDistance;
        });
        if (unique) sorted.push_back(p);
    }
    if (sorted.size() < 3) return {};
    std::sort(sorted.begin(), sorted.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain; strict turns only, so collinear points drop out.
    std::vector<Vec2> hull(2 * sorted.size());
    size_t k = 0;
    for (Vec2 p : sorted) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The rightmost point already ends the lower chain, so the walk back starts one before it, and
    // lower keeps that chain from being popped. The walk ends on the starting point again, which
    // is why the last entry is dropped below. Three points on a line leave two entries, hence an
    // empty result.
    for (size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        Vec2 p = sorted[i];
        while (k >= lower && turn(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    return hull;
}

std::vector<std::vector<Vec2>> convexPieces(std::span<const Vec2> outline, size_t maxVertices) {
    maxVertices = std::max<size_t>(maxVertices, 3);
    Polygon points = simplified(outline);
    if (points.size() < 3) return {};
    if (signedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
    if (isConvex(points)) {
        if (points.size() <= maxVertices) return {points};
        return splitConvex(points, maxVertices);
    }
    std::vector<Polygon> pieces = earClip(points);
    mergeNeighbours(pieces, maxVertices);
    return pieces;
}

}  // namespace fz
