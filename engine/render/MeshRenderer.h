#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a run-time mesh (terrain, water columns), coloured by the
/// material's "_Color", the renderer's colour and the vertex colours, and
/// textured with the material's main texture when it names a sprite.
class MeshRenderer : public Renderer {
public:
    /// For changing the mesh: the bounds are measured again after it.
    Mesh& mesh() {
        boundsDirty_ = true;
        return mesh_;
    }
    const Mesh& mesh() const { return mesh_; }
    Color color = Color::White();

    bool LocalBounds(Bounds& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    Mesh mesh_;
    bool reportedBad_ = false;
    // The visibility test asks for the bounds of every mesh every frame.
    mutable Bounds bounds_;
    mutable bool boundsDirty_ = true;
    mutable bool hasBounds_ = false;
};

}  // namespace engine
