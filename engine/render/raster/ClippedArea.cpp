/*
 * Clips a triangle against the four sides of a box, one after another, each pass feeding its
 * corners to the next, then measures the polygon left with the shoelace formula.
 */
#include "engine/render/raster/ClippedArea.h"

#include <array>
#include <cmath>

namespace engine {

double TriangleAreaWithin(Vec2 a, Vec2 b, Vec2 c, PixelBox box) {
    if (box.empty()) return 0;
    // The triangle cut by each side of the box in turn (at most 7 corners).
    std::array<Vec2, 8> in{a, b, c}, out{};
    int n = 3;
    auto cut = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2 p = in[i], q = in[(i + 1) % n];
            const bool pi = inside(p), qi = inside(q);
            if (pi) out[m++] = p;
            // The ends lie on opposite sides of the line here, so the divisor in cross is never
            // zero.
            if (pi != qi) out[m++] = cross(p, q);
        }
        in = out;
        n = m;
    };
    auto atX = [](float x) {
        return [x](Vec2 p, Vec2 q) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 p, Vec2 q) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    const float x0 = float(box.x0), x1 = float(box.x1), y0 = float(box.y0), y1 = float(box.y1);
    cut([x0](Vec2 p) { return p.x >= x0; }, atX(x0));
    // Once a cut leaves no corners the later ones are skipped and the sum stays 0.
    if (n > 0) cut([x1](Vec2 p) { return p.x <= x1; }, atX(x1));
    if (n > 0) cut([y0](Vec2 p) { return p.y >= y0; }, atY(y0));
    if (n > 0) cut([y1](Vec2 p) { return p.y <= y1; }, atY(y1));
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = in[i], q = in[(i + 1) % n];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    // The sum's sign follows the winding, so either corner order gives the same area.
    return std::fabs(twice) / 2;
}

}  // namespace engine
