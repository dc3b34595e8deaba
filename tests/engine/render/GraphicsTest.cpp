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
