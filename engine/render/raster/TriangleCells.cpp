#include "engine/render/raster/TriangleCells.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The point of edge pq whose coordinate `axis` (0 x, 1 y) is `at`, taken
// from the edge's lower end, so pq and qp give the same bits.
Vertex Cut(const Vertex& p, const Vertex& q, int axis, float at) {
    auto key = [axis](const Vertex& v) {
        return axis == 0 ? std::pair{v.position.x, v.position.y} : std::pair{v.position.y, v.position.x};
    };
    const Vertex& lo = key(p) <= key(q) ? p : q;
    const Vertex& hi = &lo == &p ? q : p;
    const float from = axis == 0 ? lo.position.x : lo.position.y;
    const float to = axis == 0 ? hi.position.x : hi.position.y;
    const float f = to == from ? 0 : (at - from) / (to - from);
    Vertex v{Vec2::Lerp(lo.position, hi.position, f), Color::Lerp(lo.color, hi.color, f), Vec2::Lerp(lo.uv, hi.uv, f)};
    (axis == 0 ? v.position.x : v.position.y) = at;
    return v;
}

// Keeps the part of the polygon on one side of an axis line.
void ClipSide(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, int axis, float at, bool keepBelow) {
    scratch.clear();
    auto inside = [&](const Vertex& v) {
        const float c = axis == 0 ? v.position.x : v.position.y;
        return keepBelow ? c <= at : c >= at;
    };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) scratch.push_back(a);
        if (ia != ib) scratch.push_back(Cut(a, b, axis, at));
    }
    poly.swap(scratch);
}

}  // namespace

void CutTriangleToCells(const Vertex& a, const Vertex& b, const Vertex& c, RectF area, float cell,
                        std::vector<Vertex>& out) {
    float x0 = std::max(area.x, std::min({a.position.x, b.position.x, c.position.x}));
    float x1 = std::min(area.x + area.w, std::max({a.position.x, b.position.x, c.position.x}));
    float y0 = std::max(area.y, std::min({a.position.y, b.position.y, c.position.y}));
    float y1 = std::min(area.y + area.h, std::max({a.position.y, b.position.y, c.position.y}));
    if (x1 < x0 || y1 < y0) return;
    // The area's edges where the triangle reaches past them, and the grid
    // lines it crosses; a line beyond a side of the triangle cuts nothing.
    auto lines = [cell](float lo, float hi) {
        std::vector<float> at{lo};
        if (cell > 0)
            for (float k = (std::floor(lo / cell) + 1) * cell; k < hi; k += cell) at.push_back(k);
        at.push_back(hi);
        return at;
    };
    const auto cols = lines(x0, x1);
    const auto rows = lines(y0, y1);
    std::vector<Vertex> poly, scratch;
    for (std::size_t i = 0; i + 1 < cols.size(); ++i) {
        for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
            poly = {a, b, c};
            ClipSide(poly, scratch, 0, cols[i], false);
            ClipSide(poly, scratch, 0, cols[i + 1], true);
            ClipSide(poly, scratch, 1, rows[j], false);
            ClipSide(poly, scratch, 1, rows[j + 1], true);
            for (std::size_t k = 1; k + 1 < poly.size(); ++k) out.insert(out.end(), {poly[0], poly[k], poly[k + 1]});
        }
    }
}

float SoftwareTextureCell(int textureSize) {
    // 4 * cell^2 (eight times a half cell's area) times the texel coordinate
    // stays below 2^31.
    const double limit = std::sqrt(std::ldexp(1.0, 29) / std::max(1, textureSize));
    float cell = 16;
    while (cell * 2 <= limit && cell < 8192) cell *= 2;
    return cell;
}

}  // namespace engine
