#include "engine/render/raster/RoundShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A linearly filtered sample reads the texels whose centres lie within this
// of it.
constexpr float kSampleReach = 1.5f;
// Smaller pictures are not worth it.
constexpr int kLeastSide = 128;
// The most texels across the blended rings inside and outside the opaque band.
constexpr float kThinRing = 16;

}  // namespace

RoundShape FindRoundShape(const std::vector<std::uint32_t>& pixels, int width, int height, float minBand) {
    RoundShape shape;
    if (width != height || width < kLeastSide || pixels.size() != std::size_t(width) * height) return shape;
    const float c = float(width) / 2;
    const int bins = static_cast<int>(std::ceil(c * std::numbers::sqrt2_v<float>)) + 2;
    // By whole texels of radius: whether every texel there is opaque.
    std::vector<std::uint8_t> allOpaque(std::size_t(bins), 1);
    float nearest = 1e9f, farthest = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = pixels[std::size_t(y) * width + x] >> 24;
            const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
            if (alpha != 255) allOpaque[std::size_t(r)] = 0;
            if (alpha != 0) nearest = std::min(nearest, r), farthest = std::max(farthest, r);
        }
    if (farthest < 0) return shape;
    // The widest run of opaque radii.
    int best = -1, bestLength = 0;
    for (int i = 0; i < bins;) {
        if (!allOpaque[std::size_t(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j < bins && allOpaque[std::size_t(j)]) ++j;
        if (j - i > bestLength) best = i, bestLength = j - i;
        i = j;
    }
    if (best < 0) return shape;
    shape.from = best == 0 ? 0 : float(best) + kSampleReach;
    shape.to = float(best + bestLength) - kSampleReach;
    shape.hole = nearest - kSampleReach > 4 ? nearest - kSampleReach : 0;
    shape.outer = farthest + kSampleReach;
    const float widen = 1 / std::cos(std::numbers::pi_v<float> / kRoundSides);
    shape.outerFits = shape.outer * widen <= c - 0.5f;
    // Round only where what is neither clear nor opaque is a thin ring on
    // each side of the band (a card with an opaque middle is not).
    const float inside = shape.hole > 0 ? shape.from - shape.hole : shape.from;
    if (shape.to - shape.from < minBand || inside > kThinRing || shape.outer - shape.to > kThinRing) shape = {};
    return shape;
}

void RoundRings(const RoundShape& shape, int width, int height, std::vector<RingPoint>& blended,
                std::vector<RingPoint>& opaque) {
    blended.clear();
    opaque.clear();
    if (!shape.round() || width <= 0 || height <= 0) return;
    constexpr int n = kRoundSides;
    const float widen = 1 / std::cos(std::numbers::pi_v<float> / n);
    const float c = float(width) / 2;
    // A polygon's corners: `r` texels out, or on the picture's edge.
    auto corner = [&](float r, int k, bool toEdge) {
        const float a = 2 * std::numbers::pi_v<float> * float(k % n) / n;
        const float dx = std::cos(a), dy = std::sin(a);
        if (toEdge) r = c / std::max(std::fabs(dx), std::fabs(dy));
        return RingPoint{(c + r * dx) / float(width), (c + r * dy) / float(height)};
    };
    // The polygons from the middle out: the hole's lies inside its circle,
    // the opaque band's inner one round its circle and outer one inside its
    // circle, the outermost round everything drawn (or on the edge). The
    // middle is clear (a hole), blended, or opaque (a disc opaque to its centre).
    struct Polygon {
        float r;
        bool toEdge;
        bool opaqueOut;  ///< the ring from it to the next is opaque
    };
    std::vector<Polygon> rings;
    enum class Middle { Clear, Blended, Opaque } middle = Middle::Opaque;
    if (shape.hole > 0) {
        rings.push_back({shape.hole, false, false});
        middle = Middle::Clear;
    }
    if (shape.from > 0) {
        rings.push_back({shape.from * widen, false, true});
        if (shape.hole <= 0) middle = Middle::Blended;
    }
    rings.push_back({shape.to, false, false});
    rings.push_back({shape.outer * widen, !shape.outerFits, false});
    if (middle != Middle::Clear) {
        // The middle polygon as wide triangles zigzagging across it.
        std::vector<RingPoint>& out = middle == Middle::Opaque ? opaque : blended;
        const float r = rings[0].r;
        int lo = 0, hi = n - 1;
        for (bool fromLo = true; hi - lo >= 2; fromLo = !fromLo) {
            if (fromLo) {
                out.insert(out.end(), {corner(r, lo, false), corner(r, lo + 1, false), corner(r, hi, false)});
                ++lo;
            } else {
                out.insert(out.end(), {corner(r, lo, false), corner(r, hi - 1, false), corner(r, hi, false)});
                --hi;
            }
        }
    }
    // Between two polygons of the same corners, a strip.
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        std::vector<RingPoint>& out = rings[i].opaqueOut ? opaque : blended;
        const Polygon &in = rings[i], &on = rings[i + 1];
        for (int k = 0; k < n; ++k) {
            const RingPoint a = corner(in.r, k, in.toEdge), b = corner(in.r, k + 1, in.toEdge);
            const RingPoint p = corner(on.r, k, on.toEdge), q = corner(on.r, k + 1, on.toEdge);
            out.insert(out.end(), {a, b, q, q, p, a});
        }
    }
}

}  // namespace engine
