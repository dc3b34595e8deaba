/*
 * Gives the widgets a colour of four floats and a 2D affine map, from the renderer's headers when
 * both are found and from the definitions here otherwise. A product of maps applies its right side
 * first, so parent times child carries a point from the child's frame outwards.
 */
#pragma once
// The colour and the 2D affine map the widgets share with the renderer.
// Until the renderer's own headers are in this tree, plain stand-ins with the
// same names and meaning are used.
#if __has_include("engine/render/Color.h") && __has_include("engine/render/Affine2D.h")
#include "engine/render/Affine2D.h"
#include "engine/render/Color.h"
#else
#include "engine/math/Vec2.h"

#include <cmath>
#include <cstdint>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Pose(Vec2 position, float degrees, Vec2 scale) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        // Scale comes first, then the turn, then the move: at 90 degrees with scale 2 by 3, the
        // point (1, 0) lands at (0, 2) from the position.
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as a direction has no place.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        // A map squashed flat has no inverse; the identity is returned in place of a division by
        // zero.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The lengths of the mapped x and y axes: a turn does not change them, and the sign of a
    // mirrored axis is lost.
    Vec2 ScaleFactors() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace engine
#endif
