#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/renderers/Mesh.h"

#include <vector>

namespace grumbold {

/// The top edge of a piece of ground, left to right, cut wherever it crosses
/// a multiple of `tileWidth` in x, so that no quad built on it spans two
/// repeats of a texture.
std::vector<engine::Vec2> CutAtTiles(const std::vector<engine::Vec2>& surface, float tileWidth);

/// A band hanging below the (cut) surface: from `above` over it down to
/// `below` under it, textured with one texture repeat every `tileWidth` along
/// x and the texture's full height across the band.
engine::Mesh MakeSurfaceBand(const std::vector<engine::Vec2>& cut, float above, float below, float tileWidth);

/// The untextured ground under the band: from `depth` under the surface down
/// to the flat `bottom`, `top` colour fading to `deep`.
engine::Mesh MakeGroundFill(const std::vector<engine::Vec2>& surface, float depth, float bottom, engine::Color top,
                            engine::Color deep);

}  // namespace grumbold
