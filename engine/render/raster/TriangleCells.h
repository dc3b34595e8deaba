#pragma once
#include "engine/render/Graphics.h"

#include <vector>

namespace engine {

/// Cuts a triangle to the part inside `area` and, when `cell` is above 0,
/// along a grid of `cell`-pixel squares from the screen's top-left corner,
/// appending the convex pieces as triangles (three vertices each) to `out`.
/// Where an edge is cut depends only on the edge, not on the triangle or the
/// direction it is walked, so triangles that share an edge are cut at the
/// same points and the pieces meet without gaps.
void CutTriangleToCells(const Vertex& a, const Vertex& b, const Vertex& c, RectF area, float cell,
                        std::vector<Vertex>& out);

/// The largest cell (a power of two, in pixels) in which SDL's software
/// renderer can map a texture of this many texels across without overflow.
///
/// SDL 2 rasterises in fixed point with one fraction bit and keeps, per
/// triangle, texel coordinate times twice the triangle's area (in those
/// units: eight times the area in pixels) in a 32-bit int. A texel
/// coordinate of 1024 overflows it for triangles above 2^18 pixels, about
/// a 720-pixel square cut in two, and the triangle then reads wrong texels.
float SoftwareTextureCell(int textureSize);

}  // namespace engine
