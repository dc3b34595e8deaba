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

// A triangle's edge functions over its box cut to the target and the clip.
struct Setup {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int64_t area = 0;
    std::int64_t a[3] = {}, b[3] = {}, row[3] = {};  // each weight grows by a[i] a pixel right, b[i] a pixel down
    int bias[3] = {};
};

bool Prepare(const PixelTarget& target, const PixelClip& clip, const BlitCorner c[3], Setup& s) {
    const Fixed d[3] = {{c[0].x * 2, c[0].y * 2}, {c[1].x * 2, c[1].y * 2}, {c[2].x * 2, c[2].y * 2}};
    std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return false;
    // Bounding box in whole pixels, cut to the target and the clip.
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    s.x0 = minX >> 1;
    s.y0 = minY >> 1;
    s.x1 = s.x0 + ((maxX - minX) >> 1);
    s.y1 = s.y0 + ((maxY - minY) >> 1);
    s.x0 = std::max({s.x0, 0, clip.x});
    s.y0 = std::max({s.y0, 0, clip.y});
    s.x1 = std::min({s.x1, target.width, clip.x + clip.w});
    s.y1 = std::min({s.y1, target.height, clip.y + clip.h});
    if (s.x1 <= s.x0 || s.y1 <= s.y0 || clip.w <= 0 || clip.h <= 0) return false;
    const bool clockwise = area > 0;
    s.area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    s.a[0] = sign * 2 * std::int64_t(d[1].y - d[2].y);
    s.a[1] = sign * 2 * std::int64_t(d[2].y - d[0].y);
    s.a[2] = sign * 2 * std::int64_t(d[0].y - d[1].y);
    s.b[0] = sign * 2 * std::int64_t(d[2].x - d[1].x);
    s.b[1] = sign * 2 * std::int64_t(d[0].x - d[2].x);
    s.b[2] = sign * 2 * std::int64_t(d[1].x - d[0].x);
    const std::int64_t px = std::int64_t(s.x0) * 2 + 1, py = std::int64_t(s.y0) * 2 + 1;
    s.row[0] = sign * Cross(d[1], d[2], px, py);
    s.row[1] = sign * Cross(d[2], d[0], px, py);
    s.row[2] = sign * Cross(d[0], d[1], px, py);
    s.bias[0] = TopLeft(d[1], d[2], clockwise) ? 0 : -1;
    s.bias[1] = TopLeft(d[2], d[0], clockwise) ? 0 : -1;
    s.bias[2] = TopLeft(d[0], d[1], clockwise) ? 0 : -1;
    return true;
}

// Calls run(y, x, n, w) for each row's run of n covered pixels from x,
// w being the three weights at its first pixel.
template <class Run>
void ForEachRun(Setup s, Run run) {
    const int width = s.x1 - s.x0;
    for (int y = s.y0; y < s.y1; ++y, s.row[0] += s.b[0], s.row[1] += s.b[1], s.row[2] += s.b[2]) {
        // The run of pixels where every weight (with its bias) is at least zero.
        std::int64_t lo = 0, hi = width - 1;
        for (int i = 0; i < 3 && lo <= hi; ++i) {
            const std::int64_t w = s.row[i] + s.bias[i];
            if (s.a[i] == 0) {
                if (w < 0) hi = -1;
            } else if (s.a[i] > 0) {
                lo = std::max(lo, CeilDiv(-w, s.a[i]));
            } else {
                hi = std::min(hi, FloorDiv(w, -s.a[i]));
            }
        }
        if (lo > hi) continue;
        const std::int64_t w[3] = {s.row[0] + lo * s.a[0], s.row[1] + lo * s.a[1], s.row[2] + lo * s.a[2]};
        run(y, s.x0 + int(lo), hi - lo + 1, w);
    }
}

bool Uniform(const BlitCorner c[3]) {
    return c[0].r == c[1].r && c[0].g == c[1].g && c[0].b == c[1].b && c[0].a == c[1].a && c[1].r == c[2].r &&
           c[1].g == c[2].g && c[1].b == c[2].b && c[1].a == c[2].a;
}

// A channel interpolated from the corners, stepped along a run.
void StartColour(Stepper& s, const BlitCorner c[3], std::uint8_t BlitCorner::*ch, const std::int64_t w[3],
                 const std::int64_t a[3], std::int64_t area) {
    s.Start(w[0] * (c[0].*ch) + w[1] * (c[1].*ch) + w[2] * (c[2].*ch),
            a[0] * (c[0].*ch) + a[1] * (c[1].*ch) + a[2] * (c[2].*ch), area);
}

// A colour laid over a pixel as SDL's surface blit does it: each channel
// (source times alpha) / 256 plus (destination times what is left) / 256,
// alpha likewise with the source's times 255.
inline void Lay(std::uint32_t& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        dst = Pack(r, g, b, 255);
        return;
    }
    const std::uint32_t k = 255 - a, d = dst;
    dst = Pack(((r * a) >> 8) + ((R(d) * k) >> 8), ((g * a) >> 8) + ((G(d) * k) >> 8), ((b * a) >> 8) + ((B(d) * k) >> 8),
               ((a * 255) >> 8) + ((A(d) * k) >> 8));
}

}  // namespace

void BlitTriangle(const PixelTarget& target, const PixelClip& clip, const PixelSource& texture,
                  const BlitCorner c[3]) {
    if (!target.pixels || !texture.pixels || texture.width <= 0 || texture.height <= 0) return;
    Setup s;
    if (!Prepare(target, clip, c, s)) return;
    // The texel coordinates reach the largest one included, so it comes down by one.
    int su[3], sv[3];
    const int minU = std::min({c[0].u, c[1].u, c[2].u}), maxU = std::max({c[0].u, c[1].u, c[2].u});
    const int minV = std::min({c[0].v, c[1].v, c[2].v}), maxV = std::max({c[0].v, c[1].v, c[2].v});
    for (int i = 0; i < 3; ++i) {
        su[i] = std::clamp(maxU > minU && c[i].u == maxU ? maxU - 1 : c[i].u, 0, texture.width - 1);
        sv[i] = std::clamp(maxV > minV && c[i].v == maxV ? maxV - 1 : c[i].v, 0, texture.height - 1);
    }
    const bool uniform = Uniform(c);
    bool modColor = false, modAlpha = false;
    for (int i = 0; i < 3; ++i) {
        modColor |= c[i].r != 255 || c[i].g != 255 || c[i].b != 255;
        modAlpha |= c[i].a != 255;
    }
    const bool plain = uniform && !modColor && !modAlpha;
    const std::int64_t area = s.area;
    const std::int64_t du0 = su[0] - su[2], du1 = su[1] - su[2], dv0 = sv[0] - sv[2], dv1 = sv[1] - sv[2];
    const std::int64_t uStep = s.a[0] * du0 + s.a[1] * du1, vStep = s.a[0] * dv0 + s.a[1] * dv1;
    const std::uint32_t* tex = texture.pixels;
    const std::int64_t tw = texture.width;
    ForEachRun(s, [&](int y, int x, std::int64_t n, const std::int64_t w[3]) {
        Stepper u, v;
        u.Start(w[0] * du0 + w[1] * du1 + su[2] * area, uStep, area);
        v.Start(w[0] * dv0 + w[1] * dv1 + sv[2] * area, vStep, area);
        std::uint32_t* out = target.pixels + std::size_t(y) * target.stride + x;
        if (plain && v.dq == 0 && v.dr == 0) {
            // Along an upright row the texel row stays.
            const std::uint32_t* texRow = tex + v.q * tw;
            for (std::int64_t i = 0; i < n; ++i, u.Next()) {
                const std::uint32_t t = texRow[u.q];
                const std::uint32_t ta = A(t);
                if (ta == 255) out[i] = t;
                else if (ta != 0) Over(out[i], t, 255, 255, 255, 255, false, false);
            }
        } else if (plain) {
            for (std::int64_t i = 0; i < n; ++i, u.Next(), v.Next()) {
                const std::uint32_t t = tex[v.q * tw + u.q];
                const std::uint32_t ta = A(t);
                if (ta == 255) out[i] = t;
                else if (ta != 0) Over(out[i], t, 255, 255, 255, 255, false, false);
            }
        } else if (uniform) {
            for (std::int64_t i = 0; i < n; ++i, u.Next(), v.Next())
                Over(out[i], tex[v.q * tw + u.q], c[0].r, c[0].g, c[0].b, c[0].a, modColor, modAlpha);
        } else {
            Stepper cr, cg, cb, ca;
            StartColour(cr, c, &BlitCorner::r, w, s.a, area);
            StartColour(cg, c, &BlitCorner::g, w, s.a, area);
            StartColour(cb, c, &BlitCorner::b, w, s.a, area);
            StartColour(ca, c, &BlitCorner::a, w, s.a, area);
            for (std::int64_t i = 0; i < n; ++i, u.Next(), v.Next(), cr.Next(), cg.Next(), cb.Next(), ca.Next())
                Over(out[i], tex[v.q * tw + u.q], std::uint32_t(cr.q), std::uint32_t(cg.q), std::uint32_t(cb.q),
                     std::uint32_t(ca.q), modColor, modAlpha);
        }
    });
}

void FillTriangle(const PixelTarget& target, const PixelClip& clip, const BlitCorner c[3]) {
    if (!target.pixels) return;
    Setup s;
    if (!Prepare(target, clip, c, s)) return;
    const bool uniform = Uniform(c);
    if (uniform && c[0].a == 0) return;
    const std::uint32_t opaque = uniform && c[0].a == 255 ? Pack(c[0].r, c[0].g, c[0].b, 255) : 0;
    ForEachRun(s, [&](int y, int x, std::int64_t n, const std::int64_t w[3]) {
        std::uint32_t* out = target.pixels + std::size_t(y) * target.stride + x;
        if (opaque) {
            std::fill_n(out, n, opaque);
            return;
        }
        if (uniform) {
            for (std::int64_t i = 0; i < n; ++i) Lay(out[i], c[0].r, c[0].g, c[0].b, c[0].a);
            return;
        }
        Stepper cr, cg, cb, ca;
        StartColour(cr, c, &BlitCorner::r, w, s.a, s.area);
        StartColour(cg, c, &BlitCorner::g, w, s.a, s.area);
        StartColour(cb, c, &BlitCorner::b, w, s.a, s.area);
        StartColour(ca, c, &BlitCorner::a, w, s.a, s.area);
        for (std::int64_t i = 0; i < n; ++i, cr.Next(), cg.Next(), cb.Next(), ca.Next())
            Lay(out[i], std::uint32_t(cr.q), std::uint32_t(cg.q), std::uint32_t(cb.q), std::uint32_t(ca.q));
    });
}

}  // namespace engine
