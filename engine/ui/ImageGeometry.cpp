/*
 * Turns an ImageShape into a triangle list in the widget's local units. buildImageGeometry() drops
 * empty rectangles, fits the aspect ratio where it applies and then picks one of the builders:
 * nine-slice, linear fill, radial fill or a single quad. The builders append to one vector and
 * lean on checks made before they are called, such as a non-zero sprite size or a fill strictly
 * between 0 and 1.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace fz {

namespace {

// Two triangles sharing the diagonal from lower left to upper right, both counter-clockwise with y
// up.
void addQuad(std::vector<UiVertex>& out, const Rect& r, Vec2 uvMin, Vec2 uvMax) {
    UiVertex a{r.min(), uvMin};
    UiVertex b{{r.x + r.width, r.y}, {uvMax.x, uvMin.y}};
    UiVertex c{r.max(), uvMax};
    UiVertex d{{r.x, r.y + r.height}, {uvMin.x, uvMax.y}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The rectangle shrunk to the sprite's aspect ratio, centred in it.
Rect fitAspect(const Rect& r, Vec2 spriteSize) {
    // Returned unchanged when a side is zero or less, since the ratios below would divide by it;
    // an image without a sprite therefore fills its rectangle.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = spriteSize.x / spriteSize.y;
    float rectAspect = r.width / r.height;
    Rect fitted = r;
    // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2 against 1: the height becomes 50
    // and y moves up by 25.
    if (spriteAspect > rectAspect) {
        fitted.height = r.width / spriteAspect;
        fitted.y += (r.height - fitted.height) * 0.5f;
    } else {
        fitted.width = r.height * spriteAspect;
        fitted.x += (r.width - fitted.width) * 0.5f;
    }
    return fitted;
}

// A point of the rectangle given in 0..1 coordinates, with the same uv.
UiVertex at(const Rect& r, Vec2 n) {
    return {{r.x + n.x * r.width, r.y + n.y * r.height}, n};
}

// Cuts the rectangle and the uv range by the same fractions, so the sprite is uncovered rather
// than squeezed. A fill of 0.25 from the right gives lo.x = 0.75, the rightmost quarter of both.
// An origin other than 1 counts as left or bottom.
void addLinearFill(std::vector<UiVertex>& out, const Rect& r, const ImageShape& s) {
    float a = s.fillAmount;
    Vec2 lo{0, 0}, hi{1, 1};
    if (s.fillMethod == Image::FillMethod::Horizontal) {
        if (s.fillOrigin == Image::Right)
            lo.x = 1 - a;
        else
            hi.x = a;
    } else {
        if (s.fillOrigin == Image::Top)
            lo.y = 1 - a;
        else
            hi.y = a;
    }
    Rect part{r.x + lo.x * r.width, r.y + lo.y * r.height, (hi.x - lo.x) * r.width,
              (hi.y - lo.y) * r.height};
    addQuad(out, part, lo, hi);
}

// Where a ray from the centre at an angle (degrees, counter-clockwise from +x) leaves
// the unit square.
Vec2 squareEdge(float degrees) {
    float rad = degrees * kDegToRad;
    Vec2 d{std::cos(rad), std::sin(rad)};
    // Scales the longer component to 0.5, which lands on the square's edge. At 45 degrees both are
    // about 0.707, so t is about 0.707 and the point is the corner (1, 1).
    float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{0.5f, 0.5f} + d * t;
}

// A fan from the centre sweeping fillAmount of a full turn from the origin edge.
void addRadialFill(std::vector<UiVertex>& out, const Rect& r, const ImageShape& s) {
    static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom right top left
    // Clamped because scene files can give any integer, and it indexes the table.
    float start = kStart[std::clamp(s.fillOrigin, 0, 3)];
    float sweep = 360.0f * s.fillAmount * (s.fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // The square's corners inside the sweep bend the fan's edge.
    for (int k = -6; k <= 6; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        // The corner's place as a fraction of the sweep. Dividing by the signed sweep makes one
        // test serve both directions, but needs a non-zero fill. Half a turn clockwise from the
        // bottom sweeps -180 from -90: corner -135 gives 0.25 and -225 gives 0.75.
        float along = (corner - start) / sweep;
        if (along > 0 && along < 1) angles.push_back(corner);
    }
    // Corners were found in rising angle, which is backwards for a clockwise sweep. The start
    // angle stays first.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    angles.push_back(start + sweep);
    UiVertex centre = at(r, {0.5f, 0.5f});
    // Neighbouring angles share an edge point, so the half turn above, with 4 angles, yields 3
    // triangles without gaps.
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        out.push_back(centre);
        out.push_back(at(r, squareEdge(angles[i])));
        out.push_back(at(r, squareEdge(angles[i + 1])));
    }
}

// Corners keep their pixel size; edges and middle stretch.
void addSliced(std::vector<UiVertex>& out, const Rect& r, const ImageShape& s) {
    float left = s.border[0], bottom = s.border[1], right = s.border[2], top = s.border[3];
    // Borders wider than the rectangle shrink together.
    float kx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1.0f;
    float ky = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1.0f;
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, so the middle column has no
    // width.
    float xs[4] = {r.x, r.x + left * kx, r.x + r.width - right * kx, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom * ky, r.y + r.height - top * ky, r.y + r.height};
    // Uses the full borders, not the shrunken ones, so a squeezed corner still shows all of its
    // part of the sprite. hasBorder() has ruled out a zero sprite size.
    float us[4] = {0, left / s.spriteSize.x, 1 - right / s.spriteSize.x, 1};
    float vs[4] = {0, bottom / s.spriteSize.y, 1 - top / s.spriteSize.y, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Skips cells left empty by a zero border or by borders that meet.
            if (cell.width <= 0 || cell.height <= 0) continue;
            addQuad(out, cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
    }
}

bool hasBorder(const ImageShape& s) {
    return s.spriteSize.x > 0 && s.spriteSize.y > 0 &&
           (s.border[0] > 0 || s.border[1] > 0 || s.border[2] > 0 || s.border[3] > 0);
}

}  // namespace

std::vector<UiVertex> buildImageGeometry(const ImageShape& shape) {
    std::vector<UiVertex> out;
    Rect r = shape.rect;
    if (r.width <= 0 || r.height <= 0) return out;
    bool keepAspect = shape.preserveAspect && shape.type != Image::Type::Sliced;
    // Fills are cut from the fitted rectangle, so half a fill shows half of the visible sprite,
    // not of the widget.
    if (keepAspect) r = fitAspect(r, shape.spriteSize);
    switch (shape.type) {
        case Image::Type::Sliced:
            if (hasBorder(shape)) {
                addSliced(out, r, shape);
                return out;
            }
            // Without usable borders a sliced image becomes one stretched quad.
            break;
        case Image::Type::Filled:
            if (shape.fillAmount <= 0.0f) return out;
            // A full fill is the plain quad, which leaves the fill builders with partial amounts
            // only.
            if (shape.fillAmount >= 1.0f) break;
            if (shape.fillMethod == Image::FillMethod::Radial360)
                addRadialFill(out, r, shape);
            else
                addLinearFill(out, r, shape);
            return out;
        case Image::Type::Simple:
            break;
    }
    addQuad(out, r, {0, 0}, {1, 1});
    return out;
}

}  // namespace fz
