// A window draws the blocks of a texture that are all clear or all opaque
// on their own (clear blocks left out, opaque ones unblended): every sample
// a linearly filtered draw takes inside a block's area must read texels of
// the block's kind alone, and a block is mixed only when one does not.
#include "engine/render/raster/TextureCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::FindTexelCells;
using engine::TexelCells;

// One character a texel, rows of equal length: '.' clear, '#' opaque, '~' half clear.
struct Picture {
    std::vector<std::string> rows;
    int width() const { return static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> px;
        for (const std::string& r : rows)
            for (char c : r) px.push_back(0x00336699u | std::uint32_t(c == '#' ? 255 : c == '.' ? 0 : 128) << 24);
        return px;
    }
};

// A picture `w` x `h` of `fill`, with the rectangle x0..x1 x y0..y1 (exclusive) of `inside`.
Picture Box(int w, int h, char fill, int x0, int y0, int x1, int y1, char inside) {
    Picture p;
    for (int y = 0; y < h; ++y) {
        std::string row(w, fill);
        if (y >= y0 && y < y1)
            for (int x = x0; x < x1; ++x) row[x] = inside;
        p.rows.push_back(row);
    }
    return p;
}

// The texels (clamped at the edges) a linearly filtered sample at u reads.
std::pair<int, int> Read(float u, int size) {
    const int t = static_cast<int>(std::floor(u * size - 0.5f));
    return {std::clamp(t, 0, size - 1), std::clamp(t + 1, 0, size - 1)};
}

struct Case {
    const char* name;
    Picture picture;
    int block;
    std::vector<std::string> kinds;  // a character a block: '.' clear, '#' opaque, '~' mixed; empty: none found
};

TEST(TextureCells, BlocksAreWhatASampleInsideThemReads) {
    const std::vector<Case> cases = {
        {"all clear", Box(8, 8, '.', 0, 0, 0, 0, '.'), 4, {"..", ".."}},
        {"all mixed finds nothing", Box(8, 4, '~', 0, 0, 0, 0, '~'), 4, {}},
        // Opaque columns 0..5 and clear 6..11: a sample in the middle block
        // reads one texel past its edge on either side.
        {"opaque left, clear right", Box(12, 4, '#', 6, 0, 12, 4, '.'), 4, {"#~."}},
        // The edge between kinds on a block's edge still spoils both
        // neighbours (nothing is left to find): a sample at the edge reads
        // the texel across it.
        {"an edge on a block's edge", Box(8, 4, '#', 4, 0, 8, 4, '.'), 4, {}},
        {"an edge on a block's edge, more blocks", Box(16, 4, '#', 8, 0, 16, 4, '.'), 4, {"#~~."}},
        // One texel inside the block keeps the block clean.
        {"an edge one texel inside", Box(12, 4, '#', 5, 0, 12, 4, '.'), 4, {"#~."}},
        {"a hole of one texel", Box(12, 12, '#', 6, 6, 7, 7, '.'), 4, {"###", "#~#", "###"}},
        {"a half clear texel spoils a clear block", Box(8, 8, '.', 1, 1, 2, 2, '~'), 4, {"~.", ".."}},
        // Odd sizes: the last column and row of blocks are narrower.
        {"odd sizes", Box(10, 7, '.', 0, 5, 10, 7, '#'), 4, {"...", "~~~"}},
        {"odd sizes, opaque corner", Box(11, 9, '.', 5, 5, 11, 9, '#'), 4, {"...", ".~~", ".~#"}},
        {"a block wider than the texture", Box(3, 5, '#', 0, 0, 0, 0, '#'), 8, {"#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = c.picture.width(), h = c.picture.height();
        const TexelCells cells = FindTexelCells(c.picture.Pixels(), w, h, c.block);
        if (c.kinds.empty()) {
            EXPECT_TRUE(cells.empty());
            continue;
        }
        ASSERT_FALSE(cells.empty());
        ASSERT_EQ(cells.rows, static_cast<int>(c.kinds.size()));
        ASSERT_EQ(cells.columns, static_cast<int>(c.kinds[0].size()));
        EXPECT_FLOAT_EQ(cells.U(cells.columns), 1.0f);
        EXPECT_FLOAT_EQ(cells.V(cells.rows), 1.0f);
        for (int r = 0; r < cells.rows; ++r)
            for (int k = 0; k < cells.columns; ++k) {
                SCOPED_TRACE("block " + std::to_string(k) + "," + std::to_string(r));
                const TexelCells::Kind kind = cells.At(k, r);
                const char want = c.kinds[r][k];
                EXPECT_EQ(kind, want == '.' ? TexelCells::Clear : want == '#' ? TexelCells::Opaque : TexelCells::Mixed);
                EXPECT_EQ(cells.ColumnAt((cells.U(k) + cells.U(k + 1)) / 2), k);
                EXPECT_EQ(cells.RowAt((cells.V(r) + cells.V(r + 1)) / 2), r);
                if (kind == TexelCells::Mixed) continue;
                // Samples over the block's whole area, its edges too.
                const char texel = kind == TexelCells::Clear ? '.' : '#';
                for (int i = 0; i <= 16; ++i)
                    for (int j = 0; j <= 16; ++j) {
                        const float u = cells.U(k) + (cells.U(k + 1) - cells.U(k)) * i / 16;
                        const float v = cells.V(r) + (cells.V(r + 1) - cells.V(r)) * j / 16;
                        auto [x0, x1] = Read(u, w);
                        auto [y0, y1] = Read(v, h);
                        for (int x : {x0, x1})
                            for (int y : {y0, y1}) EXPECT_EQ(c.picture.rows[y][x], texel) << "u " << u << " v " << v;
                    }
            }
    }
}

// A piece's texture coordinate at place f along the quad, as drawn: linear
// between its ends' coordinates held half a texel inside the texture.
float Sampled(const engine::PieceSide& s, float f, int texels) {
    const float half = 0.5f / texels;
    const float c0 = std::clamp(s.l0, half, 1 - half), c1 = std::clamp(s.l1, half, 1 - half);
    return s.f1 == s.f0 ? c0 : c0 + (c1 - c0) * (f - s.f0) / (s.f1 - s.f0);
}

struct PieceCase {
    const char* name;
    engine::PieceSide u, v;
};

TEST(TextureCells, PartsCoverThePieceOnceAndSampleWhatItSampled) {
    // Clear above a hill whose opaque foot is cut by a clear notch; 40 x 40
    // texels in blocks of 4, so rows and columns of every kind meet.
    Picture p;
    for (int y = 0; y < 40; ++y) {
        std::string row(40, '.');
        for (int x = 0; x < 40; ++x) {
            const int top = 6 + (x * 7) % 11;  // the hill's outline
            if (y >= top) row[x] = y == top ? '~' : '#';
            if (x >= 20 && x < 27 && y >= 30) row[x] = '.';
        }
        p.rows.push_back(row);
    }
    const int w = p.width(), h = p.height();
    const TexelCells cells = FindTexelCells(p.Pixels(), w, h, 4);
    ASSERT_FALSE(cells.empty());
    const std::vector<PieceCase> cases = {
        {"the whole texture", {0, 1, 0, 1}, {0, 1, 0, 1}},
        {"flipped across", {0, 1, 1, 0}, {0, 1, 0, 1}},
        {"flipped down", {0, 1, 0, 1}, {0, 1, 1, 0}},
        {"a repeat's middle", {0.2f, 0.7f, 0.13f, 0.81f}, {0.1f, 0.9f, 0.3f, 1}},
        {"less than a block", {0, 1, 0.41f, 0.45f}, {0, 1, 0.8f, 0.84f}},
    };
    std::vector<engine::CellPart> parts;
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CutPieceToCells(cells, c.u, c.v, parts);
        // Every place on the piece: in exactly one part, or in none when it
        // samples only clear texels; a part samples there what the piece
        // did, and texels of the part's kind alone.
        const int n = 97;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float fu = c.u.f0 + (c.u.f1 - c.u.f0) * (i + 0.5f) / n;
                const float fv = c.v.f0 + (c.v.f1 - c.v.f0) * (j + 0.5f) / n;
                const float su = Sampled(c.u, fu, w), sv = Sampled(c.v, fv, h);
                int in = 0;
                for (const engine::CellPart& part : parts) {
                    auto inside = [](float f, const engine::PieceSide& s) {
                        return f >= std::min(s.f0, s.f1) && f < std::max(s.f0, s.f1);
                    };
                    if (!inside(fu, part.u) || !inside(fv, part.v)) continue;
                    ++in;
                    EXPECT_NEAR(Sampled(part.u, fu, w), su, 1e-5f);
                    EXPECT_NEAR(Sampled(part.v, fv, h), sv, 1e-5f);
                    if (part.kind == TexelCells::Mixed) continue;
                    auto [x0, x1] = Read(su, w);
                    auto [y0, y1] = Read(sv, h);
                    for (int x : {x0, x1})
                        for (int y : {y0, y1})
                            EXPECT_EQ(p.rows[y][x], part.kind == TexelCells::Opaque ? '#' : '.')
                                << "u " << su << " v " << sv;
                }
                if (in == 0) {
                    auto [x0, x1] = Read(su, w);
                    auto [y0, y1] = Read(sv, h);
                    for (int x : {x0, x1})
                        for (int y : {y0, y1}) EXPECT_EQ(p.rows[y][x], '.') << "left out at u " << su << " v " << sv;
                } else {
                    EXPECT_EQ(in, 1) << "u " << su << " v " << sv;
                }
            }
        // The piece's own ends keep their very values.
        bool u0 = false, u1 = false;
        for (const engine::CellPart& part : parts) {
            u0 = u0 || (part.u.f0 == c.u.f0 && part.u.l0 == c.u.l0);
            u1 = u1 || (part.u.f1 == c.u.f1 && part.u.l1 == c.u.l1);
        }
        EXPECT_TRUE(u0 && u1);
    }
    // Runs go on down: the opaque foot left of the notch is one part, not a part a row of blocks.
    engine::CutPieceToCells(cells, {0, 1, 0, 1}, {0, 1, 0, 1}, parts);
    const auto tall = std::count_if(parts.begin(), parts.end(), [](const engine::CellPart& part) {
        return part.kind == TexelCells::Opaque && part.v.l1 - part.v.l0 > 0.2f;
    });
    EXPECT_GE(tall, 1);
}

TEST(TextureCells, SidesAreCutAtTheDrawingArea) {
    struct Clip {
        const char* name;
        engine::PieceSide side;
        float p0, p1, lo, hi;
        bool kept;
        engine::PieceSide want;
    };
    // The quad runs from x -100 at place 0 to 300 at place 1.
    const std::vector<Clip> cases = {
        {"inside, as it was", {0.5f, 0.6f, 0.2f, 0.4f}, -100, 300, 0, 1280, true, {0.5f, 0.6f, 0.2f, 0.4f}},
        {"cut on the left", {0, 0.5f, 0, 1}, -100, 300, 0, 1280, true, {0.25f, 0.5f, 0.5f, 1}},
        {"cut on both sides", {0, 1, 0, 1}, -100, 300, 0, 100, true, {0.25f, 0.5f, 0.25f, 0.5f}},
        {"flipped", {0, 1, 1, 0}, -100, 300, 0, 100, true, {0.25f, 0.5f, 0.75f, 0.5f}},
        {"a quad drawn right to left", {0, 1, 0, 1}, 300, -100, 0, 100, true, {0.5f, 0.75f, 0.5f, 0.75f}},
        {"wholly outside", {0, 0.2f, 0, 1}, -100, 300, 0, 1280, false, {}},
        {"no width, inside", {0, 1, 0, 1}, 50, 50, 0, 100, true, {0, 1, 0, 1}},
        {"no width, outside", {0, 1, 0, 1}, 150, 150, 0, 100, false, {}},
    };
    for (const Clip& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PieceSide s = c.side;
        ASSERT_EQ(engine::ClipPieceSide(s, c.p0, c.p1, c.lo, c.hi), c.kept);
        if (!c.kept) continue;
        EXPECT_FLOAT_EQ(s.f0, c.want.f0);
        EXPECT_FLOAT_EQ(s.f1, c.want.f1);
        EXPECT_FLOAT_EQ(s.l0, c.want.l0);
        EXPECT_FLOAT_EQ(s.l1, c.want.l1);
    }
}

TEST(TextureCells, NothingForBadSizesOrSmallTextures) {
    const std::vector<std::uint32_t> few(4, 0);
    EXPECT_TRUE(FindTexelCells(few, 4, 4, 2).empty());   // fewer pixels than the size says
    EXPECT_TRUE(FindTexelCells(few, 0, 4, 2).empty());
    EXPECT_TRUE(FindTexelCells(few, 2, 2, 0).empty());
    EXPECT_EQ(engine::TexelCellBlock(24, 24), 0);
    EXPECT_GT(engine::TexelCellBlock(2048, 32), 0);
}

}  // namespace
