#pragma once
#include "engine/render/renderers/Mesh.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

/// Draws a run-time mesh (terrain, water columns), coloured by the
/// material's "_Color", the renderer's colour and the vertex colours, and
/// textured with the material's main texture when it names a sprite.
class MeshRenderer : public Renderer {
public:
    /// Taking the mesh to change it marks its box stale: change it through a
    /// fresh call, not a reference kept from an earlier frame.
    Mesh& mesh() {
        bounds_.MarkStale();
        return mesh_;
    }
    const Mesh& mesh() const { return mesh_; }
    Color color = Color::White();

    bool LocalBounds(Bounds& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    Mesh mesh_;
    mutable CachedBounds bounds_;
    bool reportedBad_ = false;
};

}  // namespace engine
