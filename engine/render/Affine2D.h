#pragma once
#include "engine/math/Vec2.h"

#include <cmath>

namespace engine {

/// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Rotation(float degrees) {
        float cs, sn;
        CosSinDegrees(degrees, cs, sn);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Translation * Rotation * Scale, the order of an object's local pose.
    static Affine2D Pose(Vec2 position, float degrees, Vec2 scale) {
        float cs, sn;
        CosSinDegrees(degrees, cs, sn);
        return PoseCosSin(position, cs, sn, scale);
    }
    /// The same pose from the angle's cosine and sine, found earlier.
    static Affine2D PoseCosSin(Vec2 position, float cs, float sn, Vec2 scale) {
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// this * o: applies o first.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Lengths of the mapped unit axes.
    Vec2 ScaleFactors() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace engine
