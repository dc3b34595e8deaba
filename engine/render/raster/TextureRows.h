#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Rows of a texture where every texel is clear or every texel opaque, as a
/// range of v (0 at the top edge, 1 at the bottom) that a linearly filtered
/// sample reads from those rows alone.
struct RowBand {
    float v0 = 0, v1 = 0;
    bool opaque = false;
};

/// Looks at a texture of straight RGBA pixels (alpha in the top byte):
/// `opaque` when no texel is less than opaque, otherwise the bands of at
/// least four texels, by v, the longest eight at most. Drawn with blending,
/// a clear band changes no pixel and an opaque band under opaque colours
/// covers what is under it.
void FindRowBands(const std::vector<std::uint32_t>& pixels, int width, int height, bool& opaque,
                  std::vector<RowBand>& bands);

}  // namespace engine
