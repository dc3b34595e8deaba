// Large offscreen sprites are painted only where they are drawn: the part
// held must be the whole picture's pixels however it grew, and the pictures
// drawn from it the very pictures the whole texture gives.
#include "engine/render/Graphics.h"
#include "engine/render/raster/PartialTexture.h"
#include "engine/render/sprites/SpriteCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::PartialTexture;
using engine::TexelRect;
using engine::Vec2;

std::uint32_t PixelOf(int x, int y) { return std::uint32_t(x) | std::uint32_t(y) << 12 | 0xab000000u; }

TEST(PartialTexture, HoldsThePicturesPixelsHoweverItGrows) {
    constexpr int kW = 700, kH = 500;
    struct Case {
        const char* what;
        std::vector<TexelRect> asked;
        TexelRect held;     // what it holds after the last
        int rowsPainted;    // rows painted over all the asks
    } cases[] = {
        {"one corner, on the grid", {{3, 5, 40, 60}}, {0, 0, 63, 63}, 64},
        {"nothing of the picture", {{kW, 0, kW + 9, 9}, {-9, -9, -1, -1}}, {0, 0, -1, -1}, 0},
        {"cut to the picture", {{-50, 450, 20, 900}}, {0, 448, 63, kH - 1}, kH - 448},
        {"down the same columns: old rows copied", {{100, 0, 150, 10}, {100, 70, 150, 200}, {130, 20, 140, 30}},
         {64, 0, 191, 255}, 256},
        {"new columns: the whole width, once", {{100, 100, 120, 120}, {300, 100, 310, 120}, {600, 90, 650, 180}},
         {0, 64, kW - 1, 191}, 64 + 64 + 64},
        {"inside what is held: nothing more", {{0, 0, kW - 1, kH - 1}, {10, 10, 20, 20}}, {0, 0, kW - 1, kH - 1}, kH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int painted = 0, widest = 0;
        PartialTexture t(kW, kH, [&](int top, int rows, std::uint32_t* out) {
            painted += rows;
            widest = std::max(widest, rows * kW);
            for (int y = top; y < top + rows; ++y)
                for (int x = 0; x < kW; ++x) *out++ = PixelOf(x, y);
        });
        for (const TexelRect& r : c.asked) {
            t.Cover(r);
            const TexelRect cut{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, kW - 1), std::min(r.y1, kH - 1)};
            if (!cut.empty()) {
                EXPECT_TRUE(t.held().Contains(cut));
            }
        }
        const TexelRect h = t.held();
        EXPECT_EQ(std::tie(h.x0, h.y0, h.x1, h.y1), std::tie(c.held.x0, c.held.y0, c.held.x1, c.held.y1));
        EXPECT_EQ(painted, c.rowsPainted);
        EXPECT_LE(widest, static_cast<int>(PartialTexture::kChunkPixels));
        EXPECT_EQ(t.bytes(), std::size_t(h.width()) * h.height() * 4);
        const engine::PixelSource s = t.source();
        int wrong = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) wrong += s.pixels[y * s.width + x] != PixelOf(h.x0 + x, h.y0 + y);
        EXPECT_EQ(wrong, 0);
    }
}

// Two large sprites: gradients, strokes and a nine-patch's borders, each
// over 65,536 pixels at the scales drawn, so painted only where drawn.
const char* kCatalogue = R"xml(<sprites collection="partial" ppu="50">
  <sprite name="land" w="400" h="240">
    <rect x="0" y="0" w="400" h="240" fill="linear(#204060,#e0c080,30)"/>
    <circle repeat="14" cx="20+i*29" cy="120+rnd(i)*90" r="8+rnd(i+40)*20" fill="radial(#ffffff,#30804000)"/>
    <polyline points="0,200 100,150 200,190 300,120 400,160" stroke="#603010" stroke-width="7"/>
  </sprite>
  <sprite name="frame" w="300" h="300" border="40,40,40,40">
    <rect x="0" y="0" w="300" h="300" r="30" fill="#402010"/>
    <rect x="20" y="20" w="260" h="260" r="18" fill="linear(#f0a040,#c04010)"/>
  </sprite>
</sprites>)xml";

struct Drawn {
    std::vector<std::uint8_t> pixels;
    std::size_t firstBytes = 0;  ///< sprite pixels held after the first sprite drawn
};

Drawn Draw(bool sdlTriangles, int width, int height) {
    static engine::SpriteCatalogue catalogue;
    static const bool loaded = catalogue.LoadText(kCatalogue, "partial");
    EXPECT_TRUE(loaded);
    auto g = engine::Graphics::Offscreen(width, height);
    EXPECT_TRUE(g);
    g->SetSdlTriangles(sdlTriangles);
    g->SetCatalogue(&catalogue);
    g->Clear(Color::Bytes(30, 40, 50));
    // Mostly off the screen on the left and below, at twice and four times its size.
    g->DrawSprite("land", {-700, 150, 1000, 600});
    const std::size_t firstBytes = g->spriteBytes();
    g->DrawSprite("land", {300, -200, 1500, 900}, {.tint = Color(1, 0.8f, 0.7f, 0.6f)});
    // Turned, flipped, a repeating window scrolled along: the same texture
    // grows to take in what each reaches.
    engine::SpriteDraw turned;
    turned.rotation = 33;
    turned.flipX = true;
    g->DrawSprite("land", {-100, 50, 900, 520}, turned);
    engine::SpriteDraw tiled;
    tiled.uvOffset = {0.65f, 0.1f};
    tiled.uvScale = {2.3f, 0.4f};
    g->DrawSprite("land", {0, 260, float(width), 90}, tiled);
    // A slice of the picture as a filled image draws it: its own triangles.
    const engine::Vertex strip[4] = {{{200, 20}, Color::White(), {0.7f, 0.0f}},
                                     {{260, 20}, Color::White(), {0.8f, 0.0f}},
                                     {{260, 340}, Color::White(), {0.8f, 1.0f}},
                                     {{200, 340}, Color::White(), {0.7f, 1.0f}}};
    const int quad[6] = {0, 1, 2, 2, 3, 0};
    g->DrawTriangles(strip, quad, "land");
    // A nine-patch reaching past the clip and the screen's right edge.
    g->PushClip({40, 40, float(width) - 60, float(height) - 80});
    g->DrawSliced("frame", {float(width) - 180, 100, 400, 500}, Color::White(), 2);
    g->PopClip();
    return {g->ReadPixels(), firstBytes};
}

TEST(PartialTexture, PicturesFromPartsAreThoseOfTheWholeTextures) {
    constexpr int kW = 480, kH = 360;
    const Drawn parts = Draw(false, kW, kH), whole = Draw(true, kW, kH);
    ASSERT_EQ(parts.pixels.size(), whole.pixels.size());
    int differ = 0;
    std::string first;
    for (std::size_t i = 0; i < parts.pixels.size(); i += 4) {
        if (std::memcmp(&parts.pixels[i], &whole.pixels[i], 4) == 0) continue;
        if (differ++ == 0) first = "(" + std::to_string(i / 4 % kW) + ", " + std::to_string(i / 4 / kW) + ")";
    }
    EXPECT_EQ(differ, 0) << "first at " << first;
    // Of the first, drawn at four times its size, only what reaches the
    // screen is painted: a corner of its 1600x960 pixels.
    EXPECT_GT(parts.firstBytes, 0u);
    EXPECT_LT(parts.firstBytes, std::size_t(1600) * 960 * 4 / 4);
    EXPECT_EQ(whole.firstBytes, 0u) << "drawn by SDL, a texture is SDL's";
}

}  // namespace
