#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace grumbold {

/// How a location's ground looks: a textured earth band under the surface,
/// a grass (sand, snow ...) edge over it, and plain earth below.
struct HillStyle {
    std::string earthTexture;  ///< sprite repeated along the band under the surface
    std::string edgeTexture;   ///< sprite repeated along the edge on top
    engine::Color deepColor = engine::Color::Bytes(70, 44, 28);
    float earthDepth = 4.0f;   ///< band height, world units
    float earthTile = 8.0f;    ///< band texture repeat along x
    float edgeAbove = 0.35f;   ///< edge reaches this far over the surface
    float edgeBelow = 0.65f;   ///< and this far under it
    float edgeTile = 4.0f;
};

/// One piece of the terrain kit: a stretch of ground drawn as a filled mesh
/// with a textured earth band and an edge, and (unless it is decoration)
/// solid along its top through a chain collider. Ground is cut into such
/// segments so that only the ones near the camera need to be switched on.
class HillSegment : public engine::Component {
public:
    /// Builds the meshes and the collider on this object from the top edge
    /// (the object's space, left to right) down to the flat `bottom`.
    void Build(std::vector<engine::Vec2> surface, float bottom, const HillStyle& style, bool solid);

    const std::vector<engine::Vec2>& surface() const { return surface_; }
    float bottom() const { return bottom_; }
    /// The segment carries the chain collider that cars drive on.
    bool hasEdgeCollider() const;
    /// The ground's height under world x, or false when x is outside the segment.
    bool HeightAt(float worldX, float& y) const;

    /// Moves every renderer of the segment to the sorting layer, keeping their
    /// order among themselves.
    void SetSortingLayerName(const std::string& layer);
    /// Raises every renderer of the segment by `by` sorting orders.
    void RaiseSortingOrder(int by);

private:
    std::vector<engine::Vec2> surface_;
    float bottom_ = 0;
};

}  // namespace grumbold
