#include "engine/render/raster/TextureRows.h"

#include <algorithm>

namespace engine {

void FindRowBands(const std::vector<std::uint32_t>& pixels, int width, int height, bool& opaque,
                  std::vector<RowBand>& bands) {
    opaque = false;
    bands.clear();
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * height) return;
    // Each row: 0 every texel clear, 1 every texel opaque, 2 mixed.
    std::vector<int> kind(height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * width;
        bool clear = true, solid = true;
        for (int x = 0; x < width && (clear || solid); ++x) {
            const std::uint32_t a = row[x] >> 24;
            clear = clear && a == 0;
            solid = solid && a == 255;
        }
        kind[y] = clear ? 0 : solid ? 1 : 2;
    }
    opaque = std::all_of(kind.begin(), kind.end(), [](int k) { return k == 1; });
    if (opaque) return;
    // Linear filtering reads the two rows about a sample point (the edge
    // row again past the texture's edge): a run of rows r0..r1 alone feeds
    // v from r0 + 1/2 to r1 + 1/2 texels, the whole way to a texture edge
    // it touches. Half a texel more is kept off each inner end.
    constexpr int kShortest = 4;
    constexpr std::size_t kMost = 8;
    for (int y = 0; y < height;) {
        int end = y;
        while (end + 1 < height && kind[end + 1] == kind[y]) ++end;
        if (kind[y] != 2) {
            const int a = y == 0 ? 0 : y + 1, b = end == height - 1 ? height : end;
            if (b - a >= kShortest) bands.push_back({float(a) / height, float(b) / height, kind[y] == 1});
        }
        y = end + 1;
    }
    if (bands.size() > kMost) {
        std::stable_sort(bands.begin(), bands.end(),
                         [](const RowBand& x, const RowBand& y) { return x.v1 - x.v0 > y.v1 - y.v0; });
        bands.resize(kMost);
        std::sort(bands.begin(), bands.end(), [](const RowBand& x, const RowBand& y) { return x.v0 < y.v0; });
    }
}

}  // namespace engine
