// The UI bridge hands the widgets' drawings to the renderer: a sprite's
// triangles (the map's lands) are painted for the scale the screen shows
// them at, as a quad of the same sprite is, so the two share one picture.
#include "engine/render/Graphics.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/ui/UIRenderBridge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char* kSprites = R"xml(<sprites collection="lands" ppu="64">
  <sprite name="land" w="40" h="20"><rect x="0" y="0" w="40" h="20" fill="#336699"/></sprite>
</sprites>)xml";

// The land stretched to 2.43 screen pixels a canvas pixel.
constexpr float kNeed = 2.43f;
const engine::Vec2 kCorners[4] = {{0, 0}, {40 * kNeed, 0}, {40 * kNeed, 20 * kNeed}, {0, 20 * kNeed}};

engine::DrawCommand Land() {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Triangles;
    c.sprite = "land";
    c.points.assign(std::begin(kCorners), std::end(kCorners));
    c.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    c.indices = {0, 1, 2, 0, 2, 3};
    return c;
}

engine::DrawCommand Quad() {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Quad;
    c.sprite = "land";
    std::copy(std::begin(kCorners), std::end(kCorners), c.corners);
    return c;
}

/// The bytes of the sprite pictures painted to draw `commands` through the bridge.
std::int64_t PaintedBytes(const engine::SpriteCatalogue& catalogue, std::vector<engine::DrawCommand> commands) {
    auto g = engine::Graphics::Offscreen(200, 100);
    EXPECT_TRUE(g);
    if (!g) return 0;
    g->SetCatalogue(&catalogue);
    engine::UIRenderBridge bridge;
    engine::DrawList list;
    list.commands = std::move(commands);
    bridge.Draw(*g, list);
    g->Finish();
    return g->spriteBytes();
}

TEST(UIRenderBridge, ASpritesTrianglesArePaintedForTheScreenAndShareTheQuadsPicture) {
    engine::SpriteCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadText(kSprites, "lands"));
    // 40 x 20 canvas pixels painted at scale s: 4 bytes each of 800 s².
    const double scale = std::sqrt(double(PaintedBytes(catalogue, {Land()})) / (4.0 * 800.0));
    EXPECT_GE(scale, kNeed / std::exp2(0.15) - 0.03) << "painted at the canvas's size, blurred on the screen";
    EXPECT_EQ(PaintedBytes(catalogue, {Quad(), Land()}), PaintedBytes(catalogue, {Quad()}))
        << "the land and its fade of the same sprite are one picture";
}

}  // namespace
