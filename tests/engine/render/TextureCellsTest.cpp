// A window draws the blocks of a texture that are all clear or all opaque
// on their own (clear blocks left out, opaque ones unblended): every sample
// a linearly filtered draw takes inside a block's area must read texels of
// the block's kind alone, and a block is mixed only when one does not.
#include "engine/render/TextureCells.h"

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

TEST(TextureCells, NothingForBadSizesOrSmallTextures) {
    const std::vector<std::uint32_t> few(4, 0);
    EXPECT_TRUE(FindTexelCells(few, 4, 4, 2).empty());   // fewer pixels than the size says
    EXPECT_TRUE(FindTexelCells(few, 0, 4, 2).empty());
    EXPECT_TRUE(FindTexelCells(few, 2, 2, 0).empty());
    EXPECT_EQ(engine::TexelCellBlock(24, 24), 0);
    EXPECT_GT(engine::TexelCellBlock(2048, 32), 0);
}

}  // namespace
