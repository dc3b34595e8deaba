#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/raster/CoverGrid.h"

namespace engine {

/// The area, in pixels, of the part of the triangle a b c that lies inside
/// the box: what a rasteriser fills of it when drawn clipped to the box.
double TriangleAreaWithin(Vec2 a, Vec2 b, Vec2 c, PixelBox box);

}  // namespace engine
