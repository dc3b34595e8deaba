// A round picture (a wheel's disc, its rim) is drawn as rings of a polygon:
// what it shows must lie in the rings, the opaque ring must read opaque
// texels alone wherever a filtered sample falls in it, and only a picture
// that is round (square, clear but for thin rings round an opaque band) is
// taken for one.
#include "engine/render/raster/RoundShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::FindRoundShape;
using engine::RingPoint;
using engine::RoundRings;
using engine::RoundShape;

// A side x side picture whose alpha at each texel's centre comes from its
// distance to the middle (and its place).
std::vector<std::uint32_t> Paint(int side, const std::function<int(float r, float x, float y)>& alpha) {
    std::vector<std::uint32_t> px(std::size_t(side) * side);
    const float c = float(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float fx = float(x) + 0.5f - c, fy = float(y) + 0.5f - c;
            px[std::size_t(y) * side + x] = 0x00406080u | std::uint32_t(alpha(std::hypot(fx, fy), fx, fy)) << 24;
        }
    return px;
}

// Opaque inside `a`, fading to clear over two texels.
int Disc(float r, float a) { return r <= a ? 255 : r >= a + 2 ? 0 : 128; }

struct Case {
    const char* name;
    int side;
    std::function<int(float, float, float)> alpha;
    bool round, hole, fits;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a disc", 256, [](float r, float, float) { return Disc(r, 110); }, true, false, true},
        {"a ring", 256, [](float r, float, float) { return r < 60 ? 0 : r < 62 ? 128 : Disc(r, 110); }, true, true,
         true},
        {"a disc to the picture's edge", 256, [](float r, float, float) { return Disc(r, 126); }, true, false, false},
        {"a disc with a shadow under it", 256,
         [](float r, float, float) { return r <= 100 ? 255 : r < 124 ? 80 : 0; }, false, false, false},
        {"a card with an opaque middle", 256,
         [](float, float x, float y) { return std::fabs(x) < 100 && std::fabs(y) < 100 ? 255 : 90; }, false, false,
         false},
        {"too small", 64, [](float r, float, float) { return Disc(r, 28); }, false, false, false},
        {"all clear", 256, [](float, float, float) { return 0; }, false, false, false},
    };
    return cases;
}

TEST(RoundShape, OnlyARoundPictureIsTakenForOneWithItsBandAndHole) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RoundShape shape = FindRoundShape(Paint(c.side, c.alpha), c.side, c.side);
        ASSERT_EQ(shape.round(), c.round);
        if (!c.round) continue;
        EXPECT_EQ(shape.hole > 0, c.hole);
        EXPECT_EQ(shape.outerFits, c.fits);
        // Opaque from a texel and a half past the hole's fade to as far
        // inside the outer fade.
        if (c.hole) EXPECT_NEAR(shape.from, 63.5f, 1.01f);
        EXPECT_NEAR(shape.to, c.fits ? 108.5f : 124.5f, 1.01f);
    }
    const std::vector<std::uint32_t> wide(300 * 200, 0xff000000u);
    EXPECT_FALSE(FindRoundShape(wide, 300, 200).round()) << "a picture not square";
}

bool Inside(const RingPoint* t, float u, float v) {
    auto side = [&](const RingPoint& a, const RingPoint& b) {
        return (b.u - a.u) * (v - a.v) - (b.v - a.v) * (u - a.u);
    };
    const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
}

int Holding(const std::vector<RingPoint>& tris, float u, float v) {
    int n = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) n += Inside(&tris[t], u, v);
    return n;
}

TEST(RoundShape, TheRingsHoldWhatThePictureShowsOnceAndTheOpaqueRingReadsOpaqueTexels) {
    for (const Case& c : Cases()) {
        if (!c.round) continue;
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> px = Paint(c.side, c.alpha);
        const RoundShape shape = FindRoundShape(px, c.side, c.side);
        std::vector<RingPoint> blended, opaque;
        RoundRings(shape, c.side, c.side, blended, opaque);
        ASSERT_FALSE(opaque.empty());
        auto alphaAt = [&](int x, int y) {
            x = std::clamp(x, 0, c.side - 1), y = std::clamp(y, 0, c.side - 1);
            return px[std::size_t(y) * c.side + x] >> 24;
        };
        int lost = 0, twice = 0, seesThrough = 0;
        // Off the lines the polygons' corners lie on (a sample on an edge two
        // triangles share is in neither).
        const float step = 0.25f;
        for (float y = 0.2f; y < float(c.side); y += step)
            for (float x = step / 2; x < float(c.side); x += step) {
                const float u = x / float(c.side), v = y / float(c.side);
                const int inBlended = Holding(blended, u, v), inOpaque = Holding(opaque, u, v);
                twice += inBlended + inOpaque > 1;
                // The texels a filtered sample here reads.
                const int tx = static_cast<int>(std::floor(x - 0.5f)), ty = static_cast<int>(std::floor(y - 0.5f));
                bool anyShown = false, allOpaque = true;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const std::uint32_t a = alphaAt(tx + dx, ty + dy);
                        anyShown = anyShown || a != 0;
                        allOpaque = allOpaque && a == 255;
                    }
                lost += anyShown && inBlended + inOpaque == 0;
                seesThrough += inOpaque > 0 && !allOpaque;
            }
        EXPECT_EQ(lost, 0) << "shown texels outside every ring";
        EXPECT_EQ(twice, 0) << "rings overlapping";
        EXPECT_EQ(seesThrough, 0) << "the opaque ring over texels that are not";
    }
}

}  // namespace
