#include "engine/render/TriangleBlit.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as R | G << 8 | B << 16 | A << 24");

// Corners are held in fixed point with one fraction bit, so pixel centres
// (x + 0.5) are whole numbers.
struct Fixed {
    int x, y;
};

std::int64_t Cross(Fixed a, Fixed b, std::int64_t cx, std::int64_t cy) {
    return std::int64_t(b.x - a.x) * (cy - a.y) - std::int64_t(b.y - a.y) * (cx - a.x);
}

// Top-left rule: pixels centred exactly on an edge belong to the triangle
// only for top and left edges, so triangles sharing an edge never both
// draw (or both miss) a pixel on it.
bool TopLeft(Fixed a, Fixed b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// A value interpolated across the triangle as (w0 v0 + w1 v1 + w2 v2) / area,
// truncated: its quotient and remainder are carried along a row, so each
// step adds instead of divides. The numerator is never negative inside the
// triangle (weights and values are not), where truncating is flooring.
struct Stepper {
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
    void Start(std::int64_t numerator, std::int64_t step, std::int64_t a) {
        area = a;
        q = numerator / a;
        r = numerator - q * a;
        dq = FloorDiv(step, a);
        dr = step - dq * a;
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= area) {
            r -= area;
            ++q;
        }
    }
};

constexpr std::uint32_t R(std::uint32_t p) { return p & 255; }
constexpr std::uint32_t G(std::uint32_t p) { return (p >> 8) & 255; }
constexpr std::uint32_t B(std::uint32_t p) { return (p >> 16) & 255; }
constexpr std::uint32_t A(std::uint32_t p) { return p >> 24; }
constexpr std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Straight-alpha "over" in bytes: the source multiplied by the modulation
// and by its alpha, the destination by what is left, each product divided
// by 255 and truncated.
inline void Over(std::uint32_t& dst, std::uint32_t s, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
                 std::uint32_t ma, bool modColor, bool modAlpha) {
    std::uint32_t sr = R(s), sg = G(s), sb = B(s), sa = A(s);
    if (modColor) {
        sr = sr * mr / 255;
        sg = sg * mg / 255;
        sb = sb * mb / 255;
    }
    if (modAlpha) sa = sa * ma / 255;
    if (sa == 0) return;  // leaves every channel as it was
    if (sa == 255) {
        dst = Pack(sr, sg, sb, 255);
        return;
    }
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    const std::uint32_t k = 255 - sa, d = dst;
    dst = Pack(sr + k * R(d) / 255, sg + k * G(d) / 255, sb + k * B(d) / 255, sa + k * A(d) / 255);
}

}  // namespace

void BlitTriangle(const PixelTarget& target, const PixelClip& clip, const PixelSource& texture,
                  const BlitCorner c[3]) {
    if (!target.pixels || !texture.pixels || texture.width <= 0 || texture.height <= 0) return;
    const Fixed d[3] = {{c[0].x * 2, c[0].y * 2}, {c[1].x * 2, c[1].y * 2}, {c[2].x * 2, c[2].y * 2}};
    std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;

    // The texel coordinates reach the largest one included, so it comes down by one.
    int su[3], sv[3];
    for (int i = 0; i < 3; ++i) {
        su[i] = std::clamp(c[i].u, 0, texture.width - 1);
        sv[i] = std::clamp(c[i].v, 0, texture.height - 1);
    }
    {
        const int minU = std::min({c[0].u, c[1].u, c[2].u}), maxU = std::max({c[0].u, c[1].u, c[2].u});
        const int minV = std::min({c[0].v, c[1].v, c[2].v}), maxV = std::max({c[0].v, c[1].v, c[2].v});
        for (int i = 0; i < 3; ++i) {
            if (maxU > minU && c[i].u == maxU) su[i] = std::clamp(maxU - 1, 0, texture.width - 1);
            if (maxV > minV && c[i].v == maxV) sv[i] = std::clamp(maxV - 1, 0, texture.height - 1);
        }
    }

    // Bounding box in whole pixels, cut to the target and the clip.
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    int x0 = minX >> 1, y0 = minY >> 1;
    int x1 = x0 + ((maxX - minX) >> 1), y1 = y0 + ((maxY - minY) >> 1);
    x0 = std::max({x0, 0, clip.x});
    y0 = std::max({y0, 0, clip.y});
    x1 = std::min({x1, target.width, clip.x + clip.w});
    y1 = std::min({y1, target.height, clip.y + clip.h});
    if (x1 <= x0 || y1 <= y0 || clip.w <= 0 || clip.h <= 0) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Edge functions: each weight grows by a[i] a pixel right and b[i] a pixel down.
    const std::int64_t a[3] = {sign * 2 * std::int64_t(d[1].y - d[2].y), sign * 2 * std::int64_t(d[2].y - d[0].y),
                               sign * 2 * std::int64_t(d[0].y - d[1].y)};
    const std::int64_t b[3] = {sign * 2 * std::int64_t(d[2].x - d[1].x), sign * 2 * std::int64_t(d[0].x - d[2].x),
                               sign * 2 * std::int64_t(d[1].x - d[0].x)};
    const std::int64_t px = std::int64_t(x0) * 2 + 1, py = std::int64_t(y0) * 2 + 1;
    std::int64_t row[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
                           sign * Cross(d[0], d[1], px, py)};
    const int bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1, TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                         TopLeft(d[0], d[1], clockwise) ? 0 : -1};

    const bool uniform = c[0].r == c[1].r && c[0].g == c[1].g && c[0].b == c[1].b && c[0].a == c[1].a &&
                         c[1].r == c[2].r && c[1].g == c[2].g && c[1].b == c[2].b && c[1].a == c[2].a;
    bool modColor = false, modAlpha = false;
    for (int i = 0; i < 3; ++i) {
        modColor |= c[i].r != 255 || c[i].g != 255 || c[i].b != 255;
        modAlpha |= c[i].a != 255;
    }
    const bool plain = uniform && !modColor && !modAlpha;

    const std::int64_t du0 = su[0] - su[2], du1 = su[1] - su[2], dv0 = sv[0] - sv[2], dv1 = sv[1] - sv[2];
    const std::int64_t uStep = a[0] * du0 + a[1] * du1, vStep = a[0] * dv0 + a[1] * dv1;
    auto colourStep = [&](std::uint8_t BlitCorner::*ch) {
        return a[0] * (c[0].*ch) + a[1] * (c[1].*ch) + a[2] * (c[2].*ch);
    };
    const std::int64_t rStep = colourStep(&BlitCorner::r), gStep = colourStep(&BlitCorner::g),
                       bStep = colourStep(&BlitCorner::b), aStep = colourStep(&BlitCorner::a);

    const int width = x1 - x0;
    for (int y = y0; y < y1; ++y, row[0] += b[0], row[1] += b[1], row[2] += b[2]) {
        // The run of pixels where every weight (with its bias) is at least zero.
        std::int64_t lo = 0, hi = width - 1;
        for (int i = 0; i < 3 && lo <= hi; ++i) {
            const std::int64_t w = row[i] + bias[i];
            if (a[i] == 0) {
                if (w < 0) hi = -1;
            } else if (a[i] > 0) {
                lo = std::max(lo, CeilDiv(-w, a[i]));
            } else {
                hi = std::min(hi, FloorDiv(w, -a[i]));
            }
        }
        if (lo > hi) continue;
        const std::int64_t w0 = row[0] + lo * a[0], w1 = row[1] + lo * a[1], w2 = row[2] + lo * a[2];
        Stepper u, v;
        u.Start(w0 * du0 + w1 * du1 + su[2] * area, uStep, area);
        v.Start(w0 * dv0 + w1 * dv1 + sv[2] * area, vStep, area);
        std::uint32_t* out = target.pixels + std::size_t(y) * target.stride + x0 + lo;
        const std::uint32_t* tex = texture.pixels;
        const std::int64_t tw = texture.width;
        const std::int64_t n = hi - lo + 1;
        if (plain) {
            for (std::int64_t i = 0; i < n; ++i, u.Next(), v.Next()) {
                const std::uint32_t s = tex[v.q * tw + u.q];
                const std::uint32_t sa = A(s);
                if (sa == 255) out[i] = s;
                else if (sa != 0) Over(out[i], s, 255, 255, 255, 255, false, false);
            }
        } else if (uniform) {
            for (std::int64_t i = 0; i < n; ++i, u.Next(), v.Next())
                Over(out[i], tex[v.q * tw + u.q], c[0].r, c[0].g, c[0].b, c[0].a, modColor, modAlpha);
        } else {
            auto start = [&](Stepper& s, std::uint8_t BlitCorner::*ch, std::int64_t step) {
                s.Start(w0 * (c[0].*ch) + w1 * (c[1].*ch) + w2 * (c[2].*ch), step, area);
            };
            Stepper cr, cg, cb, ca;
            start(cr, &BlitCorner::r, rStep);
            start(cg, &BlitCorner::g, gStep);
            start(cb, &BlitCorner::b, bStep);
            start(ca, &BlitCorner::a, aStep);
            for (std::int64_t i = 0; i < n; ++i, u.Next(), v.Next(), cr.Next(), cg.Next(), cb.Next(), ca.Next())
                Over(out[i], tex[v.q * tw + u.q], std::uint32_t(cr.q), std::uint32_t(cg.q), std::uint32_t(cb.q),
                     std::uint32_t(ca.q), modColor, modAlpha);
        }
    }
}

}  // namespace engine
