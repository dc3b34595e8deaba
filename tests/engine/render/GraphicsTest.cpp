// Drawing through SDL's software renderer (headless runs and screenshots):
// large textured shapes cover every pixel they should, with no seams along
// the edges between their triangles and no wrong texels.
#include "engine/render/Graphics.h"
#include "engine/render/sprites/SpriteCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;

// An opaque picture, red at the top fading to blue at the bottom, big enough
// that its texture times a screen-sized triangle overflows 32-bit arithmetic.
constexpr const char* kCatalogue = R"xml(<sprites collection="test" ppu="64">
  <sprite name="gradient" w="1024" h="1024">
    <rect x="0" y="0" w="1024" h="1024" fill="linear(#ff0000,#0000ff)"/>
  </sprite>
</sprites>)xml";

struct Pixels {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    const std::uint8_t* At(int x, int y) const { return &bytes[(std::size_t(y) * width + std::size_t(x)) * 4]; }
    bool IsBackground(int x, int y) const {
        const auto* p = At(x, y);
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    }
};

// The quad's corners (top-left, top-right, bottom-right, bottom-left) about
// the screen's centre, turned by `degrees` and scaled by `scale`.
void Corners(int w, int h, float degrees, float scale, Vec2 out[4]) {
    const float a = degrees * engine::kPi / 180, c = std::cos(a), s = std::sin(a);
    const Vec2 half{w * 0.5f * scale, h * 0.5f * scale};
    const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (int i = 0; i < 4; ++i) out[i] = {w * 0.5f + local[i].x * c - local[i].y * s, h * 0.5f + local[i].x * s + local[i].y * c};
}

TEST(Graphics, LargeTexturedQuadsCoverTheScreenWithoutSeams) {
    struct Case {
        const char* name;
        int width, height;
        float degrees, scale;
    };
    const Case cases[] = {
        {"upright, larger than the screen", 1280, 720, 0, 1.3f},
        {"turned a little, reaching past every edge", 1280, 720, 3, 1.4f},
        {"turned more, full HD", 1920, 1080, 11, 1.6f},
        {"portrait", 720, 1280, -7, 1.6f},
        {"ultra-wide", 2560, 1080, 2, 1.3f},
    };
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadText(kCatalogue, "test"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = engine::Graphics::Offscreen(c.width, c.height);
        ASSERT_TRUE(g);
        g->SetCatalogue(&catalogue);
        g->Clear(engine::Color::Bytes(255, 0, 255));
        Vec2 corners[4];
        Corners(c.width, c.height, c.degrees, c.scale, corners);
        g->DrawSpriteQuad("gradient", corners);
        Pixels px{g->ReadPixels(), c.width};
        int holes = 0, wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (px.IsBackground(x, y)) {
                    ++holes;
                    continue;
                }
                // Every texel lies on the gradient: no green, red and blue sum to one.
                const auto* p = px.At(x, y);
                if (p[1] > 8 || std::abs(int(p[0]) + int(p[2]) - 255) > 12) ++wrong;
            }
        }
        EXPECT_EQ(holes, 0) << "pixels the quad should cover show the background";
        EXPECT_EQ(wrong, 0);
        // Red fades from the quad's top edge to its bottom edge: texture
        // coordinates that wrap around show as a jump back.
        int jumps = 0;
        const int x = c.width / 2;
        for (int y = 1; y < c.height; ++y)
            if (int(px.At(x, y)[0]) > int(px.At(x, y - 1)[0]) + 12) ++jumps;
        EXPECT_EQ(jumps, 0) << "the gradient runs backwards down the middle column";
    }
}

}  // namespace

namespace {

// A sprite is painted at a scale a little above what the screen needs, not
// at the next power of two: a map drawn at 2.4 screen pixels a canvas pixel
// is painted with about a third of the pixels of 4. Never more than a ninth
// below the need (it stays sharp), never more than a quarter octave above
// it; a nine-patch keeps to powers of two, so its borders stay whole texels.
// Triangles of a sprite asked to be painted for the screen are measured by
// how far they stretch it.
TEST(Graphics, ASpriteIsPaintedJustAboveTheScaleItIsDrawnAt) {
    constexpr const char* kSprites = R"xml(<sprites collection="scales" ppu="64">
      <sprite name="plain" w="40" h="20"><rect x="0" y="0" w="40" h="20" fill="#336699"/></sprite>
      <sprite name="panel" w="40" h="20" border="8,8,8,8"><rect x="0" y="0" w="40" h="20" fill="#996633"/></sprite>
    </sprites>)xml";
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadText(kSprites, "scales"));
    enum class Drawn { Quad, NinePatch, Triangles };
    for (const Drawn drawn : {Drawn::Quad, Drawn::NinePatch, Drawn::Triangles})
        for (const float need : {0.3f, 0.9f, 1.0f, 1.3f, 1.7f, 2.0f, 2.2f, 2.43f, 3.1f, 3.9f}) {
            const bool sliced = drawn == Drawn::NinePatch;
            SCOPED_TRACE(std::to_string(int(drawn)) + " at " + std::to_string(need));
            auto g = engine::Graphics::Offscreen(400, 200);
            ASSERT_TRUE(g);
            g->SetCatalogue(&catalogue);
            const engine::RectF dst{0, 0, 40 * need, 20 * need};
            if (drawn == Drawn::NinePatch) {
                g->DrawSliced("panel", dst, engine::Color::White(), need);
            } else if (drawn == Drawn::Quad) {
                g->DrawSprite("plain", dst);
            } else {
                // Turned a little, its right half alone.
                const engine::Vertex v[4] = {{{20 * need, 2}, engine::Color::White(), {0.5f, 0}},
                                             {{40 * need, 5}, engine::Color::White(), {1, 0}},
                                             {{38 * need, 20 * need + 5}, engine::Color::White(), {1, 1}},
                                             {{18 * need, 20 * need + 2}, engine::Color::White(), {0.5f, 1}}};
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                g->DrawTriangles(v, idx, "plain", 0);
            }
            g->Finish();
            // 40 x 20 canvas pixels painted at scale s: 4 bytes each of 800 s².
            const double scale = std::sqrt(double(g->spriteBytes()) / (4.0 * 800.0));
            EXPECT_GE(scale, need / std::exp2(0.15) - 0.03);
            if (sliced) {
                EXPECT_NEAR(std::log2(scale), std::round(std::log2(scale)), 0.02) << scale;
                EXPECT_LT(scale, need * 2.0 + 0.03);
            } else {
                EXPECT_LE(scale, need * std::exp2(0.25) + 0.03) << "painted at " << scale;
            }
        }
}

}  // namespace
