/*
 * Makes one stretch of ground out of its top edge. Build keeps the edge, hangs three mesh children
 * on the object and, for solid ground, adds a chain collider along the same points, so the drawn
 * ground, the driven ground and the answers of HeightAt come from one line. The sorting methods
 * shift the renderers together afterwards.
 */
#include "race/terrain/HillSegment.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/terrain/GroundMesh.h"

namespace grumbold {

namespace {

constexpr const char* kGroundLayer = "Ground";

engine::MeshRenderer* AddMesh(engine::Object& owner, const char* name, engine::Mesh mesh, int order,
                              const std::string& texture) {
    engine::Object* piece = owner.world().CreateObject(name, &owner);
    auto* renderer = piece->AddComponent<engine::MeshRenderer>();
    renderer->SetSortingLayerName(kGroundLayer);
    renderer->sortingOrder = order;
    renderer->mesh() = std::move(mesh);
    if (!texture.empty()) renderer->material().mainTexture = texture;
    return renderer;
}

}  // namespace

void HillSegment::Build(std::vector<engine::Vec2> surface, float bottom, const HillStyle& style, bool solid) {
    surface_ = std::move(surface);
    bottom_ = bottom;
    engine::Object& self = gameObject();
    // With fewer than two points nothing is drawn or made solid, and HeightAt answers false.
    if (surface_.size() < 2) return;

    // Back to front: plain earth, the textured band, the edge.
    AddMesh(self, "Fill", MakeGroundFill(surface_, 0.5f, bottom_, style.deepColor, style.deepColor), 0, "");
    // Earth and edge repeat at different widths, 8 and 4 by default, so each band needs its own
    // cut of the surface.
    std::vector<engine::Vec2> byEarth = CutAtTiles(surface_, style.earthTile);
    AddMesh(self, "Earth", MakeSurfaceBand(byEarth, 0.0f, style.earthDepth, style.earthTile), 1, style.earthTexture);
    std::vector<engine::Vec2> byEdge = CutAtTiles(surface_, style.edgeTile);
    AddMesh(self, "Edge", MakeSurfaceBand(byEdge, style.edgeAbove, style.edgeBelow, style.edgeTile), 2,
            style.edgeTexture);

    if (solid) {
        if (auto* physics = engine::Physics::Of(self.world())) {
            int layer = physics->NameToLayer(kGroundLayer);
            if (layer >= 0) self.SetLayer(layer);
        }
        self.AddComponent<engine::ChainCollider>()->SetPoints(surface_);
    }
}

bool HillSegment::hasEdgeCollider() const { return gameObject().GetComponent<engine::ChainCollider>() != nullptr; }

bool HillSegment::HeightAt(float worldX, float& y) const {
    if (surface_.size() < 2) return false;
    // The points are in the object's space, so x is brought into it and the height found is taken
    // back to the world.
    float x = gameObject().InverseTransformPoint({worldX, 0}).x;
    if (x < surface_.front().x || x > surface_.back().x) return false;
    for (std::size_t i = 1; i < surface_.size(); ++i) {
        engine::Vec2 a = surface_[i - 1], b = surface_[i];
        if (x > b.x) continue;
        // Between (0, 0) and (4, 2), x = 1 gives t = 0.25 and height 0.5. A vertical step takes
        // its first point's height, which avoids dividing by zero.
        float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
        y = gameObject().TransformPoint({x, a.y + (b.y - a.y) * t}).y;
        return true;
    }
    return false;
}

void HillSegment::SetSortingLayerName(const std::string& layer) {
    for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) r->SetSortingLayerName(layer);
}

void HillSegment::RaiseSortingOrder(int by) {
    // Build gives the pieces 0, 1 and 2, so raising by 10 makes them 10, 11 and 12.
    for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder += by;
}

}  // namespace grumbold
