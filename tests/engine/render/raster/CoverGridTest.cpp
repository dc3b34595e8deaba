// What later unblended drawings paint over: a tile counts only when every
// point of it lies inside the drawn union a pixel or more from its border
// (a rasteriser's rounding cannot uncover it), within the clip; the union
// of a mesh is whole across the edges its triangles share.
#include "engine/render/raster/CoverGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::CoverGrid;
using engine::PixelBox;
using engine::Vec2;

// How many of the triangles hold the point (edges included).
int Holding(const std::vector<Vec2>& c, double x, double y) {
    int n = 0;
    for (std::size_t t = 0; t + 2 < c.size(); t += 3) {
        int pos = 0, neg = 0;
        for (int e = 0; e < 3; ++e) {
            const Vec2 a = c[t + e], b = c[t + (e + 1) % 3];
            const double s = (double(b.x) - a.x) * (y - a.y) - (double(b.y) - a.y) * (x - a.x);
            pos += s >= 0;
            neg += s <= 0;
        }
        n += pos == 3 || neg == 3;
    }
    return n;
}

// A ground: a wavy top from x 0 to 256, down to y 260, in a strip of
// triangles sharing their slanted edges.
std::vector<Vec2> Ground() {
    std::vector<Vec2> c;
    for (int i = 0; i < 16; ++i) {
        const float x0 = i * 16.0f, x1 = x0 + 16;
        const Vec2 t0{x0, 40 + 9 * std::sin(x0 / 23)}, t1{x1, 40 + 9 * std::sin(x1 / 23)};
        const Vec2 b0{x0 - 3, 260}, b1{x1 - 3, 260};
        c.insert(c.end(), {t0, t1, b0, b0, t1, b1});
    }
    return c;
}

struct Case {
    const char* name;
    std::vector<Vec2> corners;
    PixelBox clip;
    PixelBox surelyPainted;  ///< tiles well inside: all must be painted
};

TEST(CoverGrid, PaintsOnlyTilesAPixelInsideTheUnionAndTheClip) {
    const std::vector<Case> cases = {
        {"a mesh's union, whole across shared edges", Ground(), {0, 0, 256, 200}, {8, 64, 248, 200}},
        {"a quad's two halves", {{10.5f, 20}, {200, 20}, {200, 180.3f}, {200, 180.3f}, {10.5f, 180.3f}, {10.5f, 20}},
         {0, 0, 256, 200}, {16, 24, 192, 176}},
        {"a clip cuts it", Ground(), {40, 0, 200, 120}, {40, 64, 200, 120}},
        {"two triangles crossing: only what one of them holds", {{0, 0}, {256, 0}, {0, 200}, {0, 0}, {256, 200}, {0, 200}},
         {0, 0, 256, 200}, {112, 168, 144, 200}},
        {"a triangle of no area", {{0, 0}, {100, 100}, {200, 200}}, {0, 0, 256, 200}, {}},
        // A wide piece over two narrow ones, as a picture cut along its
        // blocks of texels: the level edge they share only in parts.
        {"upright pieces meeting along a partly shared edge",
         {{10.5f, 20}, {200, 20}, {200, 100.1f}, {200, 100.1f}, {10.5f, 100.1f}, {10.5f, 20},
          {10.5f, 100.1f}, {130.3f, 100.1f}, {130.3f, 180.3f}, {130.3f, 180.3f}, {10.5f, 180.3f}, {10.5f, 100.1f},
          {130.3f, 100.1f}, {200, 100.1f}, {200, 180.3f}, {200, 180.3f}, {130.3f, 180.3f}, {130.3f, 100.1f}},
         {0, 0, 256, 200}, {16, 24, 192, 176}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverGrid grid(8);
        grid.Reset(256, 200);
        grid.PaintTriangles(c.corners.data(), static_cast<int>(c.corners.size() / 3), c.clip);
        int painted = 0;
        for (int ty = 0; ty < 25; ++ty)
            for (int tx = 0; tx < 32; ++tx) {
                const PixelBox tile{tx * 8, ty * 8, tx * 8 + 8, ty * 8 + 8};
                const bool on = grid.Hidden(tile);
                painted += on;
                const bool sure = tile.x0 >= c.surelyPainted.x0 && tile.y0 >= c.surelyPainted.y0 &&
                                  tile.x1 <= c.surelyPainted.x1 && tile.y1 <= c.surelyPainted.y1;
                if (sure) EXPECT_TRUE(on) << "tile " << tx << "," << ty;
                if (!on) continue;
                EXPECT_TRUE(tile.x0 >= c.clip.x0 && tile.y0 >= c.clip.y0 && tile.x1 <= c.clip.x1 && tile.y1 <= c.clip.y1)
                    << "tile " << tx << "," << ty << " past the clip";
                // Every point of the tile grown by a pixel (but not past the
                // clip) lies in an odd number of the triangles.
                for (double y = std::max(tile.y0 - 1, c.clip.y0); y <= std::min(tile.y1 + 1, c.clip.y1); y += 0.25)
                    for (double x = std::max(tile.x0 - 1, c.clip.x0); x <= std::min(tile.x1 + 1, c.clip.x1); x += 0.25)
                        ASSERT_EQ(Holding(c.corners, x, y) % 2, 1) << "tile " << tx << "," << ty << " at " << x << "," << y;
            }
        EXPECT_EQ(painted, grid.painted());
    }
}

TEST(CoverGrid, PiecesAtAnAngleMeetingAlongAPartlySharedEdgeKeepTheirSeam) {
    // Turned, the end of the narrow pieces' edge, rounded by a rasteriser,
    // can lie off the wide piece's edge and leave a crack between them: the
    // tiles the seam crosses stay unpainted (those well inside each piece
    // are painted).
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    auto turned = [&](float x, float y) {
        return Vec2{128 + (x - 128) * c - (y - 100) * s, 100 + (x - 128) * s + (y - 100) * c};
    };
    std::vector<Vec2> corners;
    auto quad = [&](float x0, float y0, float x1, float y1) {
        const Vec2 a = turned(x0, y0), b = turned(x1, y0), d = turned(x1, y1), e = turned(x0, y1);
        corners.insert(corners.end(), {a, b, d, d, e, a});
    };
    quad(60, 40, 196, 100.1f);
    quad(60, 100.1f, 130.3f, 160);
    quad(130.3f, 100.1f, 196, 160);
    CoverGrid grid(8);
    grid.Reset(256, 200);
    grid.PaintTriangles(corners.data(), static_cast<int>(corners.size() / 3), {0, 0, 256, 200});
    EXPECT_GT(grid.painted(), 40);
    const Vec2 a = turned(62, 100.1f), b = turned(194, 100.1f);
    for (int k = 0; k <= 100; ++k) {
        const Vec2 p{a.x + (b.x - a.x) * k / 100, a.y + (b.y - a.y) * k / 100};
        const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
        EXPECT_FALSE(grid.Hidden({x, y, x + 1, y + 1})) << "the seam at " << p.x << "," << p.y << " painted over";
    }
}

TEST(CoverGrid, ABoxIsHiddenOnlyWhenEveryTileItTouchesIsPainted) {
    CoverGrid grid(8);
    grid.Reset(100, 50);  // the last column of tiles is 4 pixels wide
    const std::vector<Vec2> right{{40, 0}, {100, 0}, {100, 50}, {100, 50}, {40, 50}, {40, 0}};
    grid.PaintTriangles(right.data(), 2, {0, 0, 100, 50});
    struct Box {
        const char* name;
        PixelBox box;
        bool hidden;
    };
    const std::vector<Box> boxes = {
        {"inside", {48, 0, 100, 50}, true},
        {"past the picture's edges", {48, -20, 300, 90}, true},
        {"reaching the tile at the shape's edge", {41, 10, 60, 20}, false},
        {"left of it", {0, 0, 10, 10}, false},
        {"no pixel in the picture", {200, 0, 210, 10}, true},
        {"empty", {50, 10, 50, 20}, true},
    };
    for (const Box& b : boxes) EXPECT_EQ(grid.Hidden(b.box), b.hidden) << b.name;
    grid.Reset(100, 50);
    EXPECT_FALSE(grid.Hidden({48, 0, 100, 50})) << "a reset grid holds nothing";
    const std::vector<Vec2> far{{0, 0}, {NAN, 0}, {0, 50}};
    grid.PaintTriangles(far.data(), 1, {0, 0, 100, 50});
    EXPECT_EQ(grid.painted(), 0) << "a corner that is not a number paints nothing";
}

// Paints the tiles of a pixel box (tile-aligned here) as a quad's halves.
void PaintBox(CoverGrid& grid, float x0, float y0, float x1, float y1) {
    // A pixel beyond each side, so the tiles inside count whole.
    x0 -= 1, y0 -= 1, x1 += 1, y1 += 1;
    const std::vector<Vec2> q{{x0, y0}, {x1, y0}, {x1, y1}, {x1, y1}, {x0, y1}, {x0, y0}};
    grid.PaintTriangles(q.data(), 2, {0, 0, 1000, 1000});
}

TEST(CoverGrid, TheRectanglesLeftUncoveredHoldEveryPixelThatShowsOnce) {
    struct Painting {
        const char* name;
        std::vector<PixelBox> painted;
        PixelBox box;
        int most;
        bool whole;  ///< too many rectangles even on the coarsest grid: the box as it is
    };
    const std::vector<Painting> cases = {
        {"nothing painted", {}, {5, 3, 150, 90}, 16, false},
        {"stands in the lower half", {{0, 48, 64, 100}, {96, 56, 160, 100}}, {0, 0, 160, 100}, 16, false},
        {"a box reaching past the picture", {{32, 32, 96, 64}}, {-20, -9, 400, 300}, 16, false},
        {"a chequer needs a coarser grid", {}, {0, 0, 160, 100}, 6, false},
        {"no grid is coarse enough", {}, {0, 0, 160, 100}, 0, true},
    };
    for (const Painting& c : cases) {
        SCOPED_TRACE(c.name);
        CoverGrid grid(8);
        grid.Reset(160, 100);
        for (const PixelBox& p : c.painted) PaintBox(grid, p.x0, p.y0, p.x1, p.y1);
        if (std::string(c.name).find("chequer") != std::string::npos)
            for (int y = 0; y < 100; y += 8)
                for (int x = (y / 8) % 2 * 8; x < 160; x += 16) PaintBox(grid, x, y, x + 8, y + 8);
        std::vector<PixelBox> rects;
        const std::int64_t held = grid.Uncovered(c.box, c.most, rects);
        if (c.whole) {
            ASSERT_EQ(rects.size(), 1u);
            EXPECT_TRUE(rects[0].x0 == 0 && rects[0].y0 == 0 && rects[0].x1 == 160 && rects[0].y1 == 100);
        } else {
            EXPECT_LE(int(rects.size()), c.most);
        }
        std::int64_t area = 0;
        for (const PixelBox& r : rects) area += std::int64_t(r.x1 - r.x0) * (r.y1 - r.y0);
        EXPECT_EQ(held, area);
        // Every pixel of the box in the picture: in one rectangle at most,
        // and in one when its tile is not painted.
        const int x0 = std::max(c.box.x0, 0), y0 = std::max(c.box.y0, 0);
        const int x1 = std::min(c.box.x1, 160), y1 = std::min(c.box.y1, 100);
        int wrong = 0;
        for (int y = -10; y < 110; ++y)
            for (int x = -10; x < 170; ++x) {
                int in = 0;
                for (const PixelBox& r : rects) in += x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                const bool inBox = x >= x0 && x < x1 && y >= y0 && y < y1;
                const bool shows = inBox && !grid.Hidden({x, y, x + 1, y + 1});
                wrong += in > 1 || (!inBox && in > 0) || (shows && in != 1);
            }
        EXPECT_EQ(wrong, 0);
        if (c.painted.size() == 2) {
            EXPECT_LT(held, 160 * 100 - 5000) << "the stands' tiles were kept";
        }
    }
    CoverGrid grid(8);
    grid.Reset(160, 100);
    PaintBox(grid, 0, 0, 160, 100);
    std::vector<PixelBox> rects{{1, 1, 2, 2}};
    EXPECT_EQ(grid.Uncovered({0, 0, 160, 100}, 16, rects), 0);
    EXPECT_TRUE(rects.empty()) << "a box painted over needs no rectangle";
}

}  // namespace
