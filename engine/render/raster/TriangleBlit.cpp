#include "engine/render/raster/TriangleBlit.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// floor(n / d) for d > 0 by a multiplication with 1 / d, corrected to the
// exact quotient (a division costs several times as much, and a triangle
// divides by the same d on every row).
struct Divider {
    std::int64_t d = 1;
    double inverse = 1;
    explicit Divider(std::int64_t denominator) : d(denominator), inverse(1.0 / double(denominator)) {}
    std::int64_t Floor(std::int64_t n) const {
        constexpr std::int64_t kExact = std::int64_t(1) << 50;
        if (n <= -kExact || n >= kExact || d >= kExact) return FloorDiv(n, d);
        std::int64_t q = static_cast<std::int64_t>(double(n) * inverse);
        std::int64_t r = n - q * d;
        while (r < 0) {
            --q;
            r += d;
        }
        while (r >= d) {
            ++q;
            r -= d;
        }
        return q;
    }
};

// A value a / d (d > 0) floored, carried as quotient and remainder while
// the numerator grows by a fixed step, so each step adds instead of
// divides. Interpolated values are (w0 v0 + w1 v1 + w2 v2) / area: their
// numerator is never negative inside the triangle (weights and values are
// not), where flooring is truncating.
struct Stepper {
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    void SetStep(std::int64_t step, std::int64_t denominator) {
        d = denominator;
        dq = FloorDiv(step, d);
        dr = step - dq * d;
    }
    void Start(std::int64_t numerator, const Divider& by) {
        q = by.Floor(numerator);
        r = numerator - q * d;
    }
    void Next() {  // without a branch: whether the remainder wraps is seldom foreseeable
        r += dr;
        const std::int64_t wrap = r >= d;
        q += dq + wrap;
        r -= d & -wrap;
    }
    void Skip(std::int64_t n) {
        const std::int64_t t = r + n * dr;
        const std::int64_t k = t / d;
        q += n * dq + k;
        r = t - k * d;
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
template <bool ModColor, bool ModAlpha>
inline void Over(std::uint32_t& dst, std::uint32_t s, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
                 std::uint32_t ma) {
    std::uint32_t sr = R(s), sg = G(s), sb = B(s), sa = A(s);
    if constexpr (ModColor) {
        sr = sr * mr / 255;
        sg = sg * mg / 255;
        sb = sb * mb / 255;
    }
    if constexpr (ModAlpha) sa = sa * ma / 255;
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

// n pixels set to one value, four at a time.
inline void FillPixels(std::uint32_t* out, std::int64_t n, std::uint32_t value) {
    std::int64_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(value));
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), v);
    }
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
#endif
    for (; i < n; ++i) out[i] = value;
}

// One colour laid over n pixels.
void LaySpan(std::uint32_t* out, std::int64_t n, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        FillPixels(out, n, Pack(r, g, b, 255));
        return;
    }
    // The source's share of each channel is the same for every pixel.
    const std::uint32_t k = 255 - a;
    const std::uint32_t sr = (r * a) >> 8, sg = (g * a) >> 8, sb = (b * a) >> 8, sa = (a * 255) >> 8;
    std::int64_t i = 0;
#if defined(__SSE2__)
    // Two pixels a register, a channel a 16-bit lane: the products stay below 65536.
    {
        const __m128i share = _mm_setr_epi16(short(sr), short(sg), short(sb), short(sa), short(sr), short(sg),
                                             short(sb), short(sa));
        const __m128i left = _mm_set1_epi16(short(k));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= n; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i lo = _mm_add_epi16(share, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), left), 8));
            const __m128i hi = _mm_add_epi16(share, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), left), 8));
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t d = out[i];
        out[i] = Pack(sr + ((R(d) * k) >> 8), sg + ((G(d) * k) >> 8), sb + ((B(d) * k) >> 8), sa + ((A(d) * k) >> 8));
    }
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
// w being the three weights at its first pixel. The run is where every
// weight (with its bias) is at least zero; each edge's bound on it, the
// weight over the edge's step floored, is carried from row to row.
template <class Run>
void ForEachRun(const Setup& s, Run run) {
    const std::int64_t width = s.x1 - s.x0;
    // Edges that bound the run from the left (a > 0), from the right (a < 0), or not (a == 0).
    Stepper bound[3];
    std::int64_t flat[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::int64_t w = s.row[i] + s.bias[i];
        if (s.a[i] == 0) {
            flat[i] = w;
            continue;
        }
        bound[i].SetStep(s.b[i], std::abs(s.a[i]));
        bound[i].Start(w, Divider(bound[i].d));
    }
    std::int64_t row[3] = {s.row[0], s.row[1], s.row[2]};
    for (int y = s.y0; y < s.y1; ++y) {
        std::int64_t lo = 0, hi = width - 1;
        for (int i = 0; i < 3; ++i) {
            if (s.a[i] == 0) {
                if (flat[i] < 0) hi = -1;
                flat[i] += s.b[i];
            } else {
                if (s.a[i] > 0) lo = std::max(lo, -bound[i].q);
                else hi = std::min(hi, bound[i].q);
                bound[i].Next();
            }
        }
        if (lo <= hi) {
            const std::int64_t w[3] = {row[0] + lo * s.a[0], row[1] + lo * s.a[1], row[2] + lo * s.a[2]};
            run(y, s.x0 + int(lo), hi - lo + 1, w);
        }
        row[0] += s.b[0];
        row[1] += s.b[1];
        row[2] += s.b[2];
    }
}

bool Uniform(const BlitCorner c[3]) {
    return c[0].r == c[1].r && c[0].g == c[1].g && c[0].b == c[1].b && c[0].a == c[1].a && c[1].r == c[2].r &&
           c[1].g == c[2].g && c[1].b == c[2].b && c[1].a == c[2].a;
}

// The corner colours interpolated across the triangle: each channel's
// numerator at a run's start and its step a pixel right.
struct Colours {
    std::int64_t step[4] = {};
    std::int64_t area = 1;
    Divider byArea;
    Divider byStep[4] = {Divider(1), Divider(1), Divider(1), Divider(1)};  // by each |step|
    // Whether the colour changes seldom enough along a row (at most once in
    // eight pixels on average) that runs are best cut where it changes and
    // drawn a piece of one colour at a time.
    bool slow = false;

    Colours(const BlitCorner c[3], const Setup& s) : area(s.area), byArea(s.area) {
        std::int64_t change = 0;
        for (int k = 0; k < 4; ++k) {
            step[k] = s.a[0] * Channel(c[0], k) + s.a[1] * Channel(c[1], k) + s.a[2] * Channel(c[2], k);
            change += std::abs(step[k]);
            if (step[k] != 0) byStep[k] = Divider(std::abs(step[k]));
        }
        slow = change * 8 <= area;
    }
    static std::int64_t Channel(const BlitCorner& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a; }
    static void Numerators(const BlitCorner c[3], const std::int64_t w[3], std::int64_t n[4]) {
        for (int k = 0; k < 4; ++k) n[k] = w[0] * Channel(c[0], k) + w[1] * Channel(c[1], k) + w[2] * Channel(c[2], k);
    }
    // The colour at numerators n and how many pixels (at least one, at
    // most `most`) keep it.
    std::int64_t Piece(const std::int64_t n[4], std::uint32_t value[4], std::int64_t most) const {
        std::int64_t keep = most;
        for (int k = 0; k < 4; ++k) {
            const std::int64_t q = byArea.Floor(n[k]), r = n[k] - q * area;
            value[k] = std::uint32_t(q);
            // Divided only when the value changes before the last pixel.
            const std::int64_t last = r + (keep - 1) * step[k];
            if (last >= area) keep = byStep[k].Floor(area - r + step[k] - 1);
            else if (last < 0) keep = byStep[k].Floor(r) + 1;
        }
        return keep;
    }
    // A run of n pixels from numerators `num`, a piece of one colour at a
    // time: span(first, count, r, g, b, a) for each piece.
    template <class Span>
    void Pieces(std::int64_t num[4], std::int64_t n, Span&& span) const {
        for (std::int64_t i = 0; i < n;) {
            std::uint32_t k[4];
            const std::int64_t m = Piece(num, k, n - i);
            span(i, m, k[0], k[1], k[2], k[3]);
            for (int j = 0; j < 4; ++j) num[j] += m * step[j];
            i += m;
        }
    }
    // Steppers for a run drawn pixel by pixel.
    void Start(const std::int64_t n[4], Stepper ch[4]) const {
        for (int k = 0; k < 4; ++k) {
            ch[k].SetStep(step[k], area);
            ch[k].Start(n[k], byArea);
        }
    }
};

// Texels along a run: `Next` gives one and moves on.
// The steppers are copies, kept in registers along the run.
struct FreeTexels {  // any direction
    const std::uint32_t* tex;
    std::int64_t tw;
    Stepper u, v;
    std::uint32_t Next() {
        const std::uint32_t t = tex[v.q * tw + u.q];
        u.Next();
        v.Next();
        return t;
    }
};
struct RowTexels {  // along a texel row
    const std::uint32_t* row;
    Stepper u;
    std::uint32_t Next() {
        const std::uint32_t t = row[u.q];
        u.Next();
        return t;
    }
};
struct CopiedTexels {  // a texel a pixel, left to right
    const std::uint32_t* at;
    std::uint32_t Next() { return *at++; }
};

#if defined(__SSE2__)
// floor(x / 255) in each 16-bit lane.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7); }

// Over for two pixels a channel a 16-bit lane: the same products and
// truncations, which for a clear or an opaque source give the short cuts'
// pixels too (the destination kept, or the source with alpha 255).
inline __m128i OverLanes(__m128i s, __m128i d, __m128i mod, __m128i alphaLanes) {
    s = Div255(_mm_mullo_epi16(s, mod));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
    return _mm_add_epi16(Div255(_mm_mullo_epi16(s, by)), Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
}
#endif

template <bool ModColor, bool ModAlpha, class Texels>
Texels BlendSpan(std::uint32_t* out, std::int64_t n, Texels texels, std::uint32_t mr, std::uint32_t mg,
               std::uint32_t mb, std::uint32_t ma) {
    std::int64_t i = 0;
#if defined(__SSE2__)
    if constexpr (ModColor || ModAlpha) {
        // Four pixels at a time.
        const __m128i mod = _mm_setr_epi16(short(mr), short(mg), short(mb), short(ma), short(mr), short(mg),
                                           short(mb), short(ma));
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= n; i += 4) {
            const std::uint32_t t0 = texels.Next(), t1 = texels.Next(), t2 = texels.Next(), t3 = texels.Next();
            const __m128i t = _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
            __m128i* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i lo = OverLanes(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero), mod, alphaLanes);
            const __m128i hi = OverLanes(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero), mod, alphaLanes);
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
    }
    if constexpr (!ModColor && !ModAlpha) {
        // Four pixels at a time: opaque texels copied, clear ones skipped,
        // others laid over as Over does (a modulation of 255 changes nothing).
        const __m128i mod = _mm_set1_epi16(255);
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphas = _mm_set1_epi32(int(0xff000000u));
        for (; i + 4 <= n; i += 4) {
            const std::uint32_t t0 = texels.Next(), t1 = texels.Next(), t2 = texels.Next(), t3 = texels.Next();
            const __m128i t = _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
            const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphas), alphas));
            __m128i* at = reinterpret_cast<__m128i*>(out + i);
            if (opaque == 0xffff) {
                _mm_storeu_si128(at, t);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphas), zero)) == 0xffff) continue;
            const __m128i d = _mm_loadu_si128(at);
            const __m128i lo = OverLanes(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero), mod, alphaLanes);
            const __m128i hi = OverLanes(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero), mod, alphaLanes);
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t t = texels.Next();
        if constexpr (!ModColor && !ModAlpha) {
            const std::uint32_t ta = A(t);
            if (ta == 255) out[i] = t;
            else if (ta != 0) Over<false, false>(out[i], t, 255, 255, 255, 255);
        } else {
            Over<ModColor, ModAlpha>(out[i], t, mr, mg, mb, ma);
        }
    }
    return texels;
}

// Returns the texels as they are after the span.
template <class Texels>
Texels BlendSpan(std::uint32_t* out, std::int64_t n, Texels texels, std::uint32_t mr, std::uint32_t mg,
                 std::uint32_t mb, std::uint32_t ma) {
    const bool modColor = mr != 255 || mg != 255 || mb != 255, modAlpha = ma != 255;
    if (modColor && modAlpha) return BlendSpan<true, true>(out, n, texels, mr, mg, mb, ma);
    if (modColor) return BlendSpan<true, false>(out, n, texels, mr, mg, mb, ma);
    if (modAlpha) return BlendSpan<false, true>(out, n, texels, mr, mg, mb, ma);
    return BlendSpan<false, false>(out, n, texels, mr, mg, mb, ma);
}

// Texture coordinates interpolated across a triangle.
struct TexelWalk {
    const std::uint32_t* tex;
    std::int64_t tw;
    std::int64_t du0, du1, dv0, dv1, u2, v2, area;
    Divider byArea;
    Stepper u, v;
    bool upright = false;  // the texel row stays along a row of pixels
    bool copied = false;   // and the texels are read one a pixel

    // n pixels of one modulation from where u and v are, moving them on.
    void Span(std::uint32_t* out, std::int64_t n, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
              std::uint32_t ma) {
        if (ma == 0) {  // every texel's alpha becomes zero
            u.Skip(n);
            v.Skip(n);
            return;
        }
        if (copied) {
            BlendSpan(out, n, CopiedTexels{tex + v.q * tw + u.q}, mr, mg, mb, ma);
            u.q += n;
        } else if (upright) {
            u = BlendSpan(out, n, RowTexels{tex + v.q * tw, u}, mr, mg, mb, ma).u;
        } else {
            const FreeTexels after = BlendSpan(out, n, FreeTexels{tex, tw, u, v}, mr, mg, mb, ma);
            u = after.u;
            v = after.v;
        }
    }
    void StartRun(const std::int64_t w[3]) {
        u.Start(w[0] * du0 + w[1] * du1 + u2 * area, byArea);
        v.Start(w[0] * dv0 + w[1] * dv1 + v2 * area, byArea);
    }
};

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
    const std::int64_t area = s.area;
    TexelWalk walk{texture.pixels, texture.width, su[0] - su[2], su[1] - su[2], sv[0] - sv[2], sv[1] - sv[2],
                   su[2], sv[2], area, Divider(area), {}, {}};
    walk.u.SetStep(s.a[0] * walk.du0 + s.a[1] * walk.du1, area);
    walk.v.SetStep(s.a[0] * walk.dv0 + s.a[1] * walk.dv1, area);
    walk.upright = walk.v.dq == 0 && walk.v.dr == 0;
    walk.copied = walk.upright && walk.u.dq == 1 && walk.u.dr == 0;
    std::uint32_t* const pixels = target.pixels;
    const std::size_t stride = std::size_t(target.stride);
    if (Uniform(c)) {
        ForEachRun(s, [&](int y, int x, std::int64_t n, const std::int64_t w[3]) {
            walk.StartRun(w);
            walk.Span(pixels + y * stride + x, n, c[0].r, c[0].g, c[0].b, c[0].a);
        });
        return;
    }
    const Colours colours(c, s);
    ForEachRun(s, [&](int y, int x, std::int64_t n, const std::int64_t w[3]) {
        walk.StartRun(w);
        std::uint32_t* out = pixels + y * stride + x;
        std::int64_t num[4];
        Colours::Numerators(c, w, num);
        if (colours.slow) {
            colours.Pieces(num, n, [&](std::int64_t i, std::int64_t m, std::uint32_t r, std::uint32_t g,
                                       std::uint32_t b, std::uint32_t a) { walk.Span(out + i, m, r, g, b, a); });
            return;
        }
        Stepper ch[4];
        colours.Start(num, ch);
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint32_t t = walk.tex[walk.v.q * walk.tw + walk.u.q];
            Over<true, true>(out[i], t, std::uint32_t(ch[0].q), std::uint32_t(ch[1].q), std::uint32_t(ch[2].q),
                             std::uint32_t(ch[3].q));
            walk.u.Next();
            walk.v.Next();
            for (Stepper& k : ch) k.Next();
        }
    });
}

void FillTriangle(const PixelTarget& target, const PixelClip& clip, const BlitCorner c[3]) {
    if (!target.pixels) return;
    Setup s;
    if (!Prepare(target, clip, c, s)) return;
    std::uint32_t* const pixels = target.pixels;
    const std::size_t stride = std::size_t(target.stride);
    if (Uniform(c)) {
        if (c[0].a == 0) return;
        ForEachRun(s, [&](int y, int x, std::int64_t n, const std::int64_t*) {
            LaySpan(pixels + y * stride + x, n, c[0].r, c[0].g, c[0].b, c[0].a);
        });
        return;
    }
    const Colours colours(c, s);
    ForEachRun(s, [&](int y, int x, std::int64_t n, const std::int64_t w[3]) {
        std::uint32_t* out = pixels + y * stride + x;
        std::int64_t num[4];
        Colours::Numerators(c, w, num);
        if (colours.slow) {
            colours.Pieces(num, n, [&](std::int64_t i, std::int64_t m, std::uint32_t r, std::uint32_t g,
                                       std::uint32_t b, std::uint32_t a) { LaySpan(out + i, m, r, g, b, a); });
            return;
        }
        Stepper ch[4];
        colours.Start(num, ch);
        for (std::int64_t i = 0; i < n; ++i) {
            Lay(out[i], std::uint32_t(ch[0].q), std::uint32_t(ch[1].q), std::uint32_t(ch[2].q), std::uint32_t(ch[3].q));
            for (Stepper& k : ch) k.Next();
        }
    });
}

namespace {

// A texel over a pixel as SDL's blit of a picture with alpha lays it when
// nothing is modulated (BlitPicture).
inline void Mix(std::uint32_t& dst, std::uint32_t s) {
    const std::uint32_t sa = A(s);
    if (sa == 0) return;
    if (sa == 255) {
        dst = s;
        return;
    }
    const std::uint32_t d = dst;
    // The difference may be negative: the shift floors it.
    auto toward = [sa](std::uint32_t from, std::uint32_t to) {
        return std::uint32_t(((int(to) - int(from)) * int(sa)) >> 8) + from;
    };
    dst = Pack(toward(R(d), R(s)), toward(G(d), G(s)), toward(B(d), B(s)), sa + ((A(d) * (255 - sa)) >> 8));
}

}  // namespace

void BlitPicture(const PixelTarget& target, const PixelClip& clip, const PixelSource& picture, int x, int y,
                 std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!target.pixels || !picture.pixels || clip.w <= 0 || clip.h <= 0 || a == 0) return;
    const std::int64_t x0 = std::max<std::int64_t>({x, clip.x, 0}), y0 = std::max<std::int64_t>({y, clip.y, 0});
    const std::int64_t x1 = std::min<std::int64_t>(
        {std::int64_t(x) + picture.width, std::int64_t(clip.x) + clip.w, target.width});
    const std::int64_t y1 = std::min<std::int64_t>(
        {std::int64_t(y) + picture.height, std::int64_t(clip.y) + clip.h, target.height});
    if (x1 <= x0 || y1 <= y0) return;
    const bool modulated = r != 255 || g != 255 || b != 255 || a != 255;
    const std::int64_t n = x1 - x0;
    for (std::int64_t row = y0; row < y1; ++row) {
        std::uint32_t* out = target.pixels + std::size_t(row) * std::size_t(target.stride) + x0;
        const std::uint32_t* in = picture.pixels + std::size_t(row - y) * std::size_t(picture.width) + (x0 - x);
        if (modulated) {
            BlendSpan(out, n, CopiedTexels{in}, r, g, b, a);
            continue;
        }
        for (std::int64_t i = 0; i < n; ++i) Mix(out[i], in[i]);
    }
}

void FillRectangle(const PixelTarget& target, const PixelClip& clip, float fx, float fy, float fw, float fh,
                   std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!target.pixels || clip.w <= 0 || clip.h <= 0) return;
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    const std::int64_t x = whole(fx), y = whole(fy);
    const std::int64_t w = std::max(whole(fw), 1), h = std::max(whole(fh), 1);
    const std::int64_t x0 = std::max<std::int64_t>({x, clip.x, 0}), y0 = std::max<std::int64_t>({y, clip.y, 0});
    const std::int64_t x1 = std::min<std::int64_t>({x + w, std::int64_t(clip.x) + clip.w, target.width});
    const std::int64_t y1 = std::min<std::int64_t>({y + h, std::int64_t(clip.y) + clip.h, target.height});
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint32_t inva = 255 - a;
    const std::uint32_t sr = std::uint32_t(r) * a / 255, sg = std::uint32_t(g) * a / 255, sb = std::uint32_t(b) * a / 255;
    for (std::int64_t row = y0; row < y1; ++row) {
        std::uint32_t* out = target.pixels + std::size_t(row) * std::size_t(target.stride) + x0;
        const std::int64_t n = x1 - x0;
        if (a == 255) {
            FillPixels(out, n, Pack(r, g, b, 255));
            continue;
        }
        std::int64_t i = 0;
#if defined(__SSE2__)
        const __m128i share = _mm_setr_epi16(short(sr), short(sg), short(sb), short(a), short(sr), short(sg), short(sb),
                                             short(a));
        const __m128i left = _mm_set1_epi16(short(inva));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= n; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i lo = _mm_add_epi16(share, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), left)));
            const __m128i hi = _mm_add_epi16(share, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), left)));
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < n; ++i) {
            const std::uint32_t d = out[i];
            out[i] = Pack(inva * R(d) / 255 + sr, inva * G(d) / 255 + sg, inva * B(d) / 255 + sb, inva * A(d) / 255 + a);
        }
    }
}

}  // namespace engine
