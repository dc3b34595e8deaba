// Offscreen pictures draw textured triangles themselves (TriangleBlit.h)
// instead of through SDL's software renderer: the same triangles must give
// the very same pixels, bit for bit, both for single triangles against SDL
// and for whole drawings through Graphics with either path.
#include "engine/render/Graphics.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/raster/TriangleBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;

// One triangle as SDL takes it: positions in pixels, texture coordinates as fractions of the
// texture, a colour a corner. Both drawings are made from the same three vertices, so a difference
// comes from the drawing alone.
struct Tri {
    SDL_Vertex v[3];
};

// Differing pixels, with the first one named.
struct Difference {
    // While this is 0, `first` stays empty.
    int count = 0;
    std::string first;
};

// Counts the places where two row-major pictures differ, with `a` as the picture under test and
// `b` as the one expected. The index gives the place: with a width of 193, index 400 is column 14
// of row 2.
Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width) {
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        // The count goes up after the test, so the text is written for the first difference alone
        // and later ones are just counted.
        if (d.count++ == 0) {
            char text[96];
            // The longest text this format can give is 56 characters, well within the buffer.
            std::snprintf(text, sizeof text, "(%d, %d): %08x instead of %08x", int(i % width), int(i / width), a[i],
                          b[i]);
            d.first = text;
        }
    }
    return d;
}

// Each case makes random texels, a random background and random triangles, then draws the same
// list into two copies of the background, once with SDL and once with BlitTriangle or
// FillTriangle. The triangles overlap and blend, so an error in one also carries into what later
// ones draw over it.
TEST(TriangleBlit, DrawsWhatSdlsSoftwareRendererDraws) {
    struct Case {
        const char* name;
        int triangles;
        // Each corner lies within half the chosen size of the centre, each way, so a triangle is
        // at most that size across and is often much thinner.
        float minSize, maxSize;  // screen pixels across
        enum { White, Tinted, Corners } colours;
        bool clip;
        int texW, texH;  // 0: untextured
    };
    const Case cases[] = {
        {"small white triangles", 300, 1, 12, Case::White, false, 37, 23},
        {"large white triangles reaching past the edges", 40, 40, 260, Case::White, false, 64, 64},
        {"tinted and faded", 200, 2, 60, Case::Tinted, false, 31, 17},
        {"a colour at each corner", 200, 2, 80, Case::Corners, false, 16, 40},
        {"cut by a clip rectangle", 200, 2, 120, Case::Corners, true, 50, 50},
        {"slivers and one-texel textures", 300, 0.3f, 30, Case::Tinted, true, 1, 1},
        {"untextured, one colour", 300, 1, 200, Case::Tinted, false, 0, 0},
        {"untextured, a colour at each corner, clipped", 300, 1, 200, Case::Corners, true, 0, 0},
    };
    const int W = 193, H = 131;
    // The seed is fixed so that a failure comes back on the next run. The generator is shared by
    // all the cases in turn: adding, removing or reordering one changes the triangles of those
    // after it.
    std::mt19937 rng(12345);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto byte = [&] {
        // Often the extremes, where blending takes its short cuts.
        const int k = std::uniform_int_distribution<int>(0, 5)(rng);
        // One draw in six gives 0 and one in six gives 255; the other four take any value, those
        // two included.
        return std::uint8_t(k == 0 ? 0 : k == 1 ? 255 : std::uniform_int_distribution<int>(0, 255)(rng));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A texture with every kind of alpha and a background that is not opaque everywhere.
        const bool textured = c.texW > 0;
        // An untextured case still gets a texture of one texel, so the SDL setup below is the same
        // for all; the draw calls then leave it out.
        const int texW = std::max(1, c.texW), texH = std::max(1, c.texH);
        std::vector<std::uint32_t> texels(std::size_t(texW) * texH);
        // The top byte is widened before the shift, since 255 << 24 does not fit an int. The calls
        // to byte() may run in any order, which does no harm: both drawings read the same finished
        // texels.
        for (auto& t : texels) t = byte() | byte() << 8 | byte() << 16 | std::uint32_t(byte()) << 24;
        std::vector<std::uint32_t> background(std::size_t(W) * H);
        for (auto& p : background) p = byte() | byte() << 8 | byte() << 16 | std::uint32_t(byte()) << 24;

        std::vector<Tri> tris;
        // Coordinates keep half a texel from the texture's ends, so that they name a real texel
        // once scaled and cut to whole numbers. For 37 texels they run from 0.5 to 36.5, which
        // gives 0 to 36; for one texel the range shrinks to 0.5, which gives 0.
        const float u0 = 0.5f / texW, v0 = 0.5f / texH;
        for (int i = 0; i < c.triangles; ++i) {
            // Centres may lie up to 20 pixels outside the picture, so some triangles are cut by
            // its edges and some miss it.
            const Vec2 centre{uniform(-20, W + 20), uniform(-20, H + 20)};
            const float size = uniform(c.minSize, c.maxSize);
            SDL_Color tint{byte(), byte(), byte(), byte()};
            if (c.colours == Case::White) tint = {255, 255, 255, 255};
            Tri t;
            for (auto& v : t.v) {
                v.position = {centre.x + uniform(-size, size) / 2, centre.y + uniform(-size, size) / 2};
                v.tex_coord = {uniform(u0, 1 - u0), uniform(v0, 1 - v0)};
                // In every seventh triangle all three corners share one texture coordinate, so the
                // texture does not change across it. The choice goes round the texture's corner
                // texels: i = 0 takes the last column and row, 7 the first of both, 14 the last
                // column and first row, 21 the first column and last row.
                if (i % 7 == 0) v.tex_coord = {i % 2 ? u0 : 1 - u0, i % 3 ? v0 : 1 - v0};
                v.color = c.colours == Case::Corners ? SDL_Color{byte(), byte(), byte(), byte()} : tint;
            }
            tris.push_back(t);
        }
        // The engine's calls take a clip rectangle every time, so an unclipped case passes the
        // whole picture; SDL is given one only when the case asks for it.
        const SDL_Rect clip = c.clip ? SDL_Rect{17, 9, 120, 97} : SDL_Rect{0, 0, W, H};

        // SDL's software renderer.
        std::vector<std::uint32_t> theirs = background;
        // The surface uses the vector's own memory and makes no copy: SDL draws straight into
        // `theirs`, which must not be resized or go away while the surface lives. The pitch is in
        // bytes, hence W * 4.
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* texSurface =
            SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), texW, texH, 32, texW * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(target && texSurface);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, texSurface);
        ASSERT_TRUE(texture);
        // SDL takes the blend mode from the texture for textured triangles and from the renderer
        // for untextured ones, so both have to be set.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (c.clip) SDL_RenderSetClipRect(renderer, &clip);
        for (const Tri& t : tris) SDL_RenderGeometry(renderer, textured ? texture : nullptr, t.v, 3, nullptr, 0);
        // SDL may hold draw calls back in a queue, so they are flushed before `theirs` is
        // compared. The texture goes before the renderer that made it, and the renderer before the
        // surface it draws on. Freeing the surfaces leaves the vectors' memory alone.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(texSurface);
        SDL_FreeSurface(target);

        // Ours.
        std::vector<std::uint32_t> ours = background;
        const engine::PixelTarget out{ours.data(), W, H, W};
        const engine::PixelSource src{texels.data(), texW, texH};
        for (const Tri& t : tris) {
            engine::BlitCorner k[3];
            for (int i = 0; i < 3; ++i) {
                const SDL_Vertex& v = t.v[i];
                // Positions and texel places are cut toward zero: 12.9 becomes 12, -3.7 becomes
                // -3, and 0.5 across 37 texels becomes 18. The pixels can match only while this is
                // how SDL's software renderer takes its corners too; rounding down would move the
                // corners left of or above the picture.
                k[i] = {int(v.position.x), int(v.position.y), int(v.tex_coord.x * float(texW)),
                        int(v.tex_coord.y * float(texH)), v.color.r, v.color.g, v.color.b, v.color.a};
            }
            if (textured) engine::BlitTriangle(out, {clip.x, clip.y, clip.w, clip.h}, src, k);
            else engine::FillTriangle(out, {clip.x, clip.y, clip.w, clip.h}, k);
        }
        const Difference d = Compare(ours, theirs, W);
        EXPECT_EQ(d.count, 0) << "first at " << d.first;
        // Two untouched backgrounds would compare equal, so this makes sure that the case drew
        // something.
        EXPECT_NE(ours, background) << "nothing was drawn";
    }
}

TEST(TriangleBlit, FillsRectanglesAsSdlsSoftwareRendererFillsThem) {
    // Whole and fractional corners and sizes, below a pixel, reaching past
    // the picture's edges and the clip, each colour opaque, translucent,
    // nearly clear and clear, over a background of every alpha.
    const SDL_FRect rects[] = {{-400, -400, 1000, 1000}, {10, 12, 50, 30},        {3.7f, 8.2f, 40.6f, 20.9f},
                               {-20.5f, -3.25f, 60.7f, 12.5f}, {150.2f, 100.9f, 80, 60}, {30, 40, 0.4f, 0.6f},
                               {70.9f, 20.1f, 0.95f, 35.2f}, {5, 90, 300, 0.2f},     {-7.9f, 60.5f, 30.2f, 9.9f}};
    const SDL_Color colours[] = {{200, 30, 90, 255}, {10, 220, 140, 128}, {255, 255, 255, 1}, {90, 90, 250, 0},
                                 {0, 0, 0, 254}};
    const int W = 193, H = 131;
    std::mt19937 rng(777);
    std::vector<std::uint32_t> background(std::size_t(W) * H);
    // Whole random words, so the alpha varies from pixel to pixel as well as the colours.
    for (auto& p : background) p = rng();
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "whole picture");
        const SDL_Rect clip = clipped ? SDL_Rect{17, 9, 120, 97} : SDL_Rect{0, 0, W, H};
        std::vector<std::uint32_t> theirs = background, ours = background;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(target);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (clipped) SDL_RenderSetClipRect(renderer, &clip);
        const engine::PixelTarget out{ours.data(), W, H, W};
        // Each rectangle in two of the colours, the first one not opaque.
        for (std::size_t i = 0; i < std::size(rects); ++i) {
            const SDL_FRect& r = rects[i];
            // The first pick runs over indices 1 to 4 and so passes by the opaque colour at 0. For
            // i = 0 both picks are index 1, with alpha 128, so the rectangle that covers the whole
            // picture lets the background through and the later ones still blend over varied
            // pixels. The opaque colour comes at i = 4, as the second pick.
            for (const SDL_Color& c : {colours[1 + i % 4], colours[(i + 1) % 5]}) {
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer, &r);
                // The rectangle is handed over with its fractions, unlike the triangles' corners
                // above, so FillRectangle's own rounding to pixels is under test as well.
                engine::FillRectangle(out, {clip.x, clip.y, clip.w, clip.h}, r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a);
            }
        }
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        const Difference d = Compare(ours, theirs, W);
        EXPECT_EQ(d.count, 0) << "first at " << d.first;
        EXPECT_NE(ours, background) << "nothing was drawn";
    }
}

TEST(TriangleBlit, CopiesPicturesAsSdlsBlitCopiesThem) {
    // A picture of every kind of alpha (as text pictures have, and any other
    // colours too) copied unscaled over a background of every alpha: each
    // modulation SDL's blit treats apart, at places inside the picture and
    // past each of its edges, whole or cut by a clip rectangle.
    const int W = 97, H = 61, PW = 37, PH = 23;
    std::mt19937 rng(4242);
    auto byte = [&] {
        const int k = std::uniform_int_distribution<int>(0, 5)(rng);
        return std::uint32_t(k == 0 ? 0 : k == 1 ? 255 : std::uniform_int_distribution<int>(0, 255)(rng));
    };
    std::vector<std::uint32_t> picture(std::size_t(PW) * PH), background(std::size_t(W) * H);
    for (auto& p : picture) p = byte() | byte() << 8 | byte() << 16 | byte() << 24;
    for (auto& p : background) p = byte() | byte() << 8 | byte() << 16 | byte() << 24;
    // SDL owns this surface's pixels and may pad its rows, so the copy below steps by the pitch
    // and not by PW. The surface serves every case and is freed once, after the loops.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, PW, PH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(source);
    // The same colours in SDL's text pictures' byte order.
    for (int y = 0; y < PH; ++y)
        for (int x = 0; x < PW; ++x) {
            const std::uint32_t p = picture[std::size_t(y) * PW + x];
            // Alpha and green stay in place while the lowest byte and the third one change places:
            // 0x80112233 becomes 0x80332211. The pitch is in bytes, so it is divided by 4 to index
            // whole pixels.
            static_cast<std::uint32_t*>(source->pixels)[std::size_t(y) * source->pitch / 4 + x] =
                (p & 0xff00ff00u) | (p & 255) << 16 | ((p >> 16) & 255);
        }
    struct Modulation {
        const char* name;
        std::uint8_t r, g, b, a;
    };
    const Modulation modulations[] = {{"none", 255, 255, 255, 255},      {"colour", 232, 238, 248, 255},
                                      {"one channel", 255, 255, 254, 255}, {"alpha", 255, 255, 255, 170},
                                      {"colour and alpha", 255, 214, 90, 128}, {"nearly clear", 0, 128, 255, 1},
                                      {"clear", 255, 255, 255, 0}};
    // For a 37 x 23 picture on 97 x 61 pixels: {-40, 0} ends at column -3 and lies wholly outside,
    // {60, 38} ends exactly at the right and bottom edges, {70, -7} passes the top and the right,
    // and {80, 50} passes the right and the bottom.
    const SDL_Point places[] = {{30, 20}, {-5, 10}, {70, -7}, {80, 50}, {-20, 45}, {-40, 0}, {0, 0}, {60, 38}};
    // The last clip has no width, so nothing may be drawn through it.
    const SDL_Rect clips[] = {{0, 0, W, H}, {12, 8, 50, 30}, {40, 20, 0, 10}};
    for (const Modulation& m : modulations) {
        SCOPED_TRACE(m.name);
        for (const SDL_Rect& clip : clips) {
            SCOPED_TRACE("clip " + std::to_string(clip.x) + "," + std::to_string(clip.y) + " " + std::to_string(clip.w) +
                         "x" + std::to_string(clip.h));
            std::vector<std::uint32_t> theirs = background, ours = background;
            SDL_Surface* target =
                SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_RGBA32);
            ASSERT_TRUE(target);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
            ASSERT_TRUE(renderer);
            // A texture belongs to the renderer that made it, so it is made anew for each case
            // from the shared surface. The modulation is set on it before the copies, since it
            // applies to those that follow.
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
            ASSERT_TRUE(texture);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, m.r, m.g, m.b);
            SDL_SetTextureAlphaMod(texture, m.a);
            // Set for the whole picture too. An empty rectangle is still a clip and lets nothing
            // through, whereas a null one would turn clipping off.
            SDL_RenderSetClipRect(renderer, &clip);
            const engine::PixelTarget out{ours.data(), W, H, W};
            for (const SDL_Point& at : places) {
                // The target has the picture's own size, so SDL copies it without scaling.
                const SDL_Rect dst{at.x, at.y, PW, PH};
                SDL_RenderCopy(renderer, texture, nullptr, &dst);
                engine::BlitPicture(out, {clip.x, clip.y, clip.w, clip.h}, {picture.data(), PW, PH}, at.x, at.y, m.r,
                                    m.g, m.b, m.a);
            }
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(target);
            const Difference d = Compare(ours, theirs, W);
            EXPECT_EQ(d.count, 0) << "first at " << d.first;
            // Clear modulation and the empty clip must leave the background as it was, so a change
            // is asked for only in the other cases.
            if (m.a != 0 && clip.w > 0) {
                EXPECT_NE(ours, background) << "nothing was drawn";
            }
        }
    }
    SDL_FreeSurface(source);
}

// Sprites of every kind of texture, through Graphics with each path.
constexpr const char* kCatalogue = R"xml(<sprites collection="blit" ppu="64">
  <sprite name="gradient" w="300" h="200">
    <rect x="0" y="0" w="300" h="200" fill="linear(#ff0000,#0000ff)"/>
  </sprite>
  <sprite name="disc" w="40" h="40">
    <ellipse cx="20" cy="20" rx="18" ry="18" fill="#20c040"/>
  </sprite>
  <sprite name="panel" w="48" h="48" border="12,12,12,12">
    <rect x="0" y="0" w="48" h="48" r="12" fill="#ffffff"/>
    <rect x="6" y="6" w="36" h="36" r="8" fill="#3060c0"/>
  </sprite>
</sprites>)xml";

// threads: Graphics::SetDrawThreads.
std::vector<std::uint32_t> DrawScene(bool sdlTriangles, int width, int height, int threads = 0) {
    // Both are static, so the text is loaded on the first call alone, and the catalogue outlives
    // each Graphics that is given its address.
    static engine::SpriteCatalogue catalogue;
    static const bool loaded = catalogue.LoadText(kCatalogue, "blit");
    EXPECT_TRUE(loaded);
    auto g = engine::Graphics::Offscreen(width, height);
    EXPECT_TRUE(g);
    // Chosen before anything is drawn, so that the whole scene takes one path.
    g->SetSdlTriangles(sdlTriangles);
    g->SetDrawThreads(threads);
    g->SetCatalogue(&catalogue);
    g->Clear(Color::Bytes(40, 50, 60));
    // Upright and untransformed, stretched, flipped, turned, tinted.
    g->DrawSprite("disc", {10, 10, 40, 40});
    g->DrawSprite("disc", {60.5f, 12.25f, 90, 30});
    engine::SpriteDraw flipped;
    flipped.flipX = true;
    flipped.flipY = true;
    g->DrawSprite("gradient", {160, 8, 120, 80}, flipped);
    // Angles from 7 to 337 degrees in steps of 30, so no disc stands upright, with alpha rising
    // from 0.35 to 0.9.
    for (int i = 0; i < 12; ++i) {
        engine::SpriteDraw o;
        o.rotation = 30.0f * i + 7;
        o.tint = Color(1, 0.5f + i * 0.04f, 0.3f, 0.35f + i * 0.05f);
        g->DrawSprite("disc", {20.0f + i * 37.3f, 120.0f + (i % 3) * 11, 30, 30}, o);
    }
    // A colour at each corner, and a repeating texture window.
    engine::SpriteDraw corners;
    // The corners differ in alpha as well as in colour, so both have to be blended across the
    // sprite.
    corners.corners[0] = Color(1, 0, 0, 1);
    corners.corners[1] = Color(0, 1, 0, 0.5f);
    corners.corners[2] = Color(0, 0, 1, 1);
    corners.corners[3] = Color(1, 1, 1, 0);
    g->DrawSprite("gradient", {300, 20, 150, 100}, corners);
    engine::SpriteDraw tiled;
    tiled.uvOffset = {0.3f, -0.2f};
    tiled.uvScale = {3.5f, 1.7f};
    g->DrawSprite("gradient", {10, 200, 460, 60}, tiled);
    // Nine-patches, one clipped.
    g->DrawSliced("panel", {20, 280, 200, 50});
    // The panel reaches past this clip on all four sides. The pop below must match it, or the rest
    // of the scene would be cut as well.
    g->PushClip({250, 285, 120, 30});
    g->DrawSliced("panel", {240, 280, 200, 60}, Color(1, 1, 0.6f, 0.8f), 0.5f);
    g->PopClip();
    // Larger than the screen and turned: cut into cells.
    const Vec2 big[4] = {{-300, -150}, {float(width) + 250, -40}, {float(width) + 200, float(height) + 300},
                         {-250, float(height) + 200}};
    engine::SpriteDraw faint;
    // Kept faint because the quad reaches past the picture's edges: an opaque one would hide what
    // was drawn before, and differences there with it.
    faint.tint = Color(1, 1, 1, 0.3f);
    g->DrawSpriteQuad("gradient", big, faint);
    // Untextured shapes in between still come out in order: rectangles
    // (which SDL fills as rectangles), gradients, polygons, thick lines.
    g->FillRect({100, 100, 50, 50}, Color(1, 1, 1, 0.5f));
    // The disc lies inside the translucent rectangle just drawn, so the pixels change if the two
    // come out in the wrong order.
    g->DrawSprite("disc", {110, 110, 30, 30});
    // Text between sprites: each lies over what came before.
    g->DrawText("Grumbold 1st", {95, 105}, 22, Color(1, 0.9f, 0.2f, 0.9f));
    g->DrawSprite("disc", {150, 100, 40, 40});
    g->DrawText("2nd", {160, 110}, 30, Color(0.1f, 0.2f, 1, 1), engine::TextAlign::Center, engine::FontStyle::Bold);
    g->FillRect({-20.5f, 330.25f, 140.7f, 12.5f}, Color(0.2f, 0.9f, 0.4f, 1));
    g->FillRectGradient({0, 0, float(width), float(height) / 2}, Color(0.3f, 0.5f, 1, 0.6f), Color(1, 0.8f, 0.6f, 0.2f));
    const Vec2 star[] = {{200, 150}, {230, 220}, {300, 230}, {240, 260}, {260, 340}, {200, 290},
                         {140, 340}, {160, 260}, {100, 230}, {170, 220}};
    g->FillPolygon(star, Color(0.9f, 0.2f, 0.1f, 0.7f));
    const Vec2 ground[] = {{-50, 300}, {100, 280}, {250, 310}, {400, 250}, {float(width) + 60, 290},
                           {float(width) + 60, float(height) + 40}, {-50, float(height) + 40}};
    g->FillPolygon(ground, Color(0.35f, 0.25f, 0.15f, 1));
    const Vec2 path[] = {{30, 40}, {120, 90}, {180, 60}, {260, 140}, {330, 100}};
    g->DrawPolyline(path, 9, Color(1, 1, 0.2f, 0.8f));
    g->DrawPolyline(path, 1.5f, Color(0, 0, 0, 1), true);
    g->PushClip({120, 60, 150, 100});
    // The same concave outline as before, now cut by a clip and over other shapes.
    g->FillPolygon(star, Color(0.1f, 0.2f, 0.9f, 0.5f));
    g->PopClip();
    // Text of each modulation, sizes and styles, over opaque and
    // translucent pixels, past the picture's edges and cut by a clip.
    struct Label {
        const char* text;
        Vec2 at;
        float size;
        Color colour;
        engine::TextAlign align;
        engine::FontStyle style;
    };
    const float fw = float(width), fh = float(height);
    // An alpha of 0.004 is about 1 in 255, nearly clear but not quite. The places that use fw and
    // fh keep their labels at the edges whatever the picture's size.
    const Label labels[] = {
        {"1/3", {20, 20}, 56, Color::White(), engine::TextAlign::Left, engine::FontStyle::Bold},
        {"13", {fw - 10, 30}, 40, Color::Bytes(255, 214, 90), engine::TextAlign::Right, engine::FontStyle::Bold},
        {"Shift turbo   Space fire", {fw / 2, fh - 30}, 24, Color::Bytes(232, 238, 248, 170), engine::TextAlign::Center,
         engine::FontStyle::Regular},
        {"past the left edge", {-30.4f, 150.6f}, 18, Color(0.2f, 1, 0.3f, 0.5f), engine::TextAlign::Left,
         engine::FontStyle::Regular},
        {"past the right", {fw - 40, 170}, 20, Color::White(), engine::TextAlign::Left, engine::FontStyle::Regular},
        {"over the top", {200, -9.5f}, 30, Color(1, 1, 1, 0.004f), engine::TextAlign::Center, engine::FontStyle::Bold},
        {"and the bottom", {300, fh - 12}, 34, Color(0, 0, 0, 1), engine::TextAlign::Left, engine::FontStyle::Regular},
        {"tiny", {250, 200}, 6, Color(1, 0.5f, 0.5f, 1), engine::TextAlign::Left, engine::FontStyle::Regular},
    };
    for (const Label& l : labels) g->DrawText(l.text, l.at, l.size, l.colour, l.align, l.style);
    g->PushClip({60.5f, 20.2f, 90.3f, 25.7f});
    g->DrawText("cut by a clip", {40, 15}, 28, Color(0.9f, 0.9f, 1, 0.8f));
    g->DrawText("and white", {70, 30}, 22, Color::White());
    g->PopClip();
    g->FillRect({0, 0, fw, 40}, Color(0.1f, 0.1f, 0.1f, 0.5f));
    g->DrawText("over a translucent band", {10, 5}, 26, Color::White());
    auto bytes = g->ReadPixels();
    // Four bytes make a pixel. They are copied, not read through a cast pointer, so alignment and
    // aliasing do not matter.
    std::vector<std::uint32_t> px(bytes.size() / 4);
    std::memcpy(px.data(), bytes.data(), bytes.size());
    return px;
}

TEST(TriangleBlit, GraphicsDrawsTheSamePicturesEitherWay) {
    // Most of the scene has fixed places and fills the smaller picture, while the large quad, the
    // wide gradient, the ground and some labels grow with the size. The second size therefore
    // tests larger shapes, not just more empty space.
    for (auto [w, h] : {std::pair{480, 360}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto direct = DrawScene(false, w, h), viaSdl = DrawScene(true, w, h);
        const Difference d = Compare(direct, viaSdl, w);
        EXPECT_EQ(d.count, 0) << "first at " << d.first;
    }
}

// What lies under an opaque cover of the whole picture is not drawn: the
// pictures stay SDL's whether or not what comes next covers everything.
TEST(TriangleBlit, WhatACoverOfThePictureHidesIsLeftOut) {
    const int w = 320, h = 200;
    const float W = w, H = h;
    const Color top(0.2f, 0.4f, 0.9f, 1), bottom(0.9f, 0.8f, 0.5f, 1);
    struct Case {
        const char* name;
        std::function<void(engine::Graphics&)> draw;
    };
    // Draws two triangles with six corners of their own. Each corner's colour comes from its
    // height alone, so two halves that meet along a diagonal shade as one gradient from top to
    // bottom.
    auto halves = [&](engine::Graphics& g, std::initializer_list<Vec2> a, std::initializer_list<Vec2> b) {
        std::vector<engine::Vertex> v;
        for (Vec2 p : a) v.push_back({p, Color::Lerp(top, bottom, p.y / H), {}});
        for (Vec2 p : b) v.push_back({p, Color::Lerp(top, bottom, p.y / H), {}});
        const int idx[6] = {0, 1, 2, 3, 4, 5};
        g.DrawTriangles(v, idx);
    };
    // Some of these cover every pixel and some just fall short. The two triangles with a gap have
    // together the area of the whole picture, yet they overlap at the top and leave the bottom
    // middle bare, for example at (160, 180), so area alone does not make a cover. The gradient a
    // pixel short leaves the last row bare, and the rectangle that starts at 1 leaves column 0.
    const Case cases[] = {
        {"an opaque gradient over it all", [&](engine::Graphics& g) { g.FillRectGradient({0, 0, W, H}, top, bottom); }},
        {"an opaque rectangle over it all", [&](engine::Graphics& g) { g.FillRect({-3, -2.5f, W + 9, H + 4}, top); }},
        {"the halves the other way", [&](engine::Graphics& g) { halves(g, {{W, 0}, {W, H}, {0, H}}, {{0, H}, {0, 0}, {W, 0}}); }},
        {"two triangles with a gap", [&](engine::Graphics& g) { halves(g, {{0, 0}, {W, 0}, {0, H}}, {{0, 0}, {W, 0}, {W, H}}); }},
        {"a gradient fading at the bottom",
         [&](engine::Graphics& g) { g.FillRectGradient({0, 0, W, H}, top, Color(0.9f, 0.8f, 0.5f, 0.6f)); }},
        {"a translucent rectangle over it all", [&](engine::Graphics& g) { g.FillRect({0, 0, W, H}, Color(1, 0, 0, 0.7f)); }},
        {"a gradient a pixel short", [&](engine::Graphics& g) { g.FillRectGradient({0, 0, W, H - 1}, top, bottom); }},
        {"a rectangle a pixel short", [&](engine::Graphics& g) { g.FillRect({1, 0, W, H}, top); }},
        {"a gradient inside a clip", [&](engine::Graphics& g) {
             // Leaves a border of 10 pixels where the earlier drawing must still show, though the
             // gradient itself spans the picture.
             g.PushClip({10, 10, W - 20, H - 20});
             g.FillRectGradient({0, 0, W, H}, top, bottom);
             g.PopClip();
         }},
    };
    static engine::SpriteCatalogue catalogue;
    static const bool loaded = catalogue.LoadText(kCatalogue, "blit");
    ASSERT_TRUE(loaded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pictures[2];
        // The flag is also the index: 0 holds the engine's own drawing, 1 the one through SDL.
        for (const bool sdlTriangles : {false, true}) {
            auto g = engine::Graphics::Offscreen(w, h);
            ASSERT_TRUE(g);
            g->SetSdlTriangles(sdlTriangles);
            g->SetCatalogue(&catalogue);
            g->Clear(Color::Bytes(40, 50, 60));
            g->DrawSprite("gradient", {20, 20, 200, 120});
            g->FillRect({150, 90, 100, 60}, Color(1, 1, 1, 0.5f));
            // The clear, the sprite and the rectangle come before the possible cover and the disc
            // after it. Whatever the cover leaves bare or lets through must show the first three,
            // and the disc must stay on top in every case.
            c.draw(*g);
            g->DrawSprite("disc", {100, 60, 50, 50});
            const auto bytes = g->ReadPixels();
            pictures[sdlTriangles].resize(bytes.size() / 4);
            std::memcpy(pictures[sdlTriangles].data(), bytes.data(), bytes.size());
        }
        const Difference d = Compare(pictures[0], pictures[1], w);
        EXPECT_EQ(d.count, 0) << "first at " << d.first;
    }
}

// Compares the engine's path with itself, with one thread as the measure; the tests above are what
// tie that path to SDL's pixels.
TEST(TriangleBlit, OnAnyNumberOfThreadsThePicturesAreTheSame) {
    const int w = 1280, h = 720;
    const auto alone = DrawScene(false, w, h, 1);
    // 7 divides neither 1280 nor 720, so the picture cannot be shared out in equal whole rows or
    // columns.
    for (const int threads : {2, 3, 7}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const Difference d = Compare(DrawScene(false, w, h, threads), alone, w);
        EXPECT_EQ(d.count, 0) << "first at " << d.first;
    }
}

}  // namespace
