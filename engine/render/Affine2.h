#pragma once

#include "engine/core/Math.h"

namespace fz {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Composes like matrices:
// (m * n)(p) == m(n(p)).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees) {
        float r = degrees * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Scale, then rotate, then translate: a Transform's local-to-parent map.
    static Affine2 trs(Vec2 position, float degrees, Vec2 scale) {
        return translation(position) * rotation(degrees) * scaling(scale);
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2 operator*(const Affine2& n) const {
        return {a * n.a + c * n.b, b * n.a + d * n.b,        a * n.c + c * n.d,
                b * n.c + d * n.d, a * n.tx + c * n.ty + tx, b * n.tx + d * n.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        float det = determinant();
        if (det == 0.0f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How far one local unit along each axis goes (for choosing raster sizes).
    Vec2 axisScales() const { return {Vec2{a, b}.length(), Vec2{c, d}.length()}; }
};

}  // namespace fz
