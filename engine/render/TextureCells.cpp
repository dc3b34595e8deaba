/*
 * Sorts a texture's blocks of texels into clear, opaque and mixed. FindTexelCells gathers alpha
 * flags along each texel row, then joins those rows into blocks; ColumnAt and RowAt turn texture
 * coordinates into a block's place in that grid.
 */
#include "engine/render/TextureCells.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TexelCells::ColumnAt(float u) const {
    // At u = 1, a width of 32 in blocks of 16 gives 2, one past the last column, and the clamp
    // makes it 1. There must be at least one column.
    return std::clamp(static_cast<int>(std::floor(u * float(width) / float(block))), 0, columns - 1);
}

int TexelCells::RowAt(float v) const {
    return std::clamp(static_cast<int>(std::floor(v * float(height) / float(block))), 0, rows - 1);
}

TexelCells FindTexelCells(const std::vector<std::uint32_t>& pixels, int width, int height, int block) {
    TexelCells cells;
    if (width <= 0 || height <= 0 || block <= 0 || pixels.size() < std::size_t(width) * height) return cells;
    cells.width = width;
    cells.height = height;
    cells.block = block;
    // Rounded up so that a partial last block counts: 40 texels in blocks of 16 make 3 columns.
    cells.columns = (width + block - 1) / block;
    cells.rows = (height + block - 1) / block;
    // Each texel: bit 0 not clear, bit 1 not opaque.
    std::vector<std::uint8_t> texel(std::size_t(width) * height);
    for (std::size_t i = 0; i < texel.size(); ++i) {
        const std::uint32_t a = pixels[i] >> 24;
        // Alpha 0 gives 2, 255 gives 1, and anything between sets both bits, giving 3.
        texel[i] = std::uint8_t((a != 0 ? 1 : 0) | (a != 255 ? 2 : 0));
    }
    // Each block's rows, one texel more on each side, column by column of blocks:
    // first what each texel row holds there, then the rows together.
    std::vector<std::uint8_t> across(std::size_t(height) * cells.columns);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = texel.data() + std::size_t(y) * width;
        for (int c = 0; c < cells.columns; ++c) {
            // With blocks of 16, column 1 scans x from 15 to 32, so a differing texel just over
            // the border makes it Mixed.
            const int x0 = std::max(0, c * block - 1), x1 = std::min(width, (c + 1) * block + 1);
            std::uint8_t seen = 0;
            for (int x = x0; x < x1; ++x) seen |= row[x];
            across[std::size_t(y) * cells.columns + c] = seen;
        }
    }
    cells.kinds.resize(std::size_t(cells.rows) * cells.columns);
    bool any = false;
    for (int r = 0; r < cells.rows; ++r) {
        const int y0 = std::max(0, r * block - 1), y1 = std::min(height, (r + 1) * block + 1);
        for (int c = 0; c < cells.columns; ++c) {
            std::uint8_t seen = 0;
            for (int y = y0; y < y1; ++y) seen |= across[std::size_t(y) * cells.columns + c];
            const auto kind = seen == 2 ? TexelCells::Clear : seen == 1 ? TexelCells::Opaque : TexelCells::Mixed;
            cells.kinds[std::size_t(r) * cells.columns + c] = kind;
            any = any || kind != TexelCells::Mixed;
        }
    }
    // Empty kinds tell the caller that no block is wholly clear or opaque.
    if (!any) cells.kinds.clear();
    return cells;
}

int TexelCellBlock(int width, int height) {
    constexpr int kBlock = 16;
    // One side of 64 texels is enough; the 0 otherwise makes FindTexelCells return early.
    return width >= 4 * kBlock || height >= 4 * kBlock ? kBlock : 0;
}

}  // namespace engine
