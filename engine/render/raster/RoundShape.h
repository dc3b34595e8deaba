#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// A square picture that is round: a disc, a ring. Radii in texels from its
/// centre, each with the margin a linearly filtered sample reads around it:
/// clear within `hole` (0: no hole), opaque from `from` to `to`, and clear
/// beyond `outer`. Drawn as rings of a polygon instead of blocks of texels,
/// its opaque band goes unblended as a few large triangles and covers what is
/// under it, and its clear parts are left out (RoundRings).
struct RoundShape {
    float hole = 0, from = 0, to = 0, outer = 0;
    /// Whether `outer` lies far enough inside the picture for a polygon
    /// round it (else the outer ring reaches the picture's edge).
    bool outerFits = false;
    bool round() const { return to > from; }
};

/// Looks at a picture of straight RGBA pixels (alpha in the top byte): round
/// when it is square, large, opaque over a band at least `minBand` texels
/// wide and clear but for thin rings round the band; else a shape with
/// round() false.
RoundShape FindRoundShape(const std::vector<std::uint32_t>& pixels, int width, int height, float minBand = 16);

/// The polygons a round picture is drawn with have this many sides.
constexpr int kRoundSides = 32;

/// A point of a ring's outline in the picture's texture coordinates (0..1).
struct RingPoint {
    float u = 0, v = 0;
};

/// The rings of a round shape, as triangles in texture coordinates: `clear`
/// none, `blended` the parts that blend, `opaque` the opaque band (three
/// corners a triangle). Neighbouring rings share their polygons' corners, so
/// no seam opens between them; what lies outside the outer polygon or inside
/// the hole's is clear.
void RoundRings(const RoundShape& shape, int width, int height, std::vector<RingPoint>& blended,
                std::vector<RingPoint>& opaque);

}  // namespace engine
