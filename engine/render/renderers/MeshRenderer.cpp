/*
 * Draws an object's mesh, tinted and textured through its material, and reports the box around its
 * vertices. Draw checks the mesh before reading it, then builds screen vertices and passes them on
 * with the mesh's own index list.
 */
#include "engine/render/renderers/MeshRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Object.h"

namespace engine {

bool MeshRenderer::LocalBounds(Bounds& out) const {
    return bounds_.Get(out, [this](Bounds& box) {
        if (mesh_.vertices.empty() || mesh_.triangles.empty()) return false;
        box = {mesh_.vertices[0], mesh_.vertices[0]};
        // Vertices that no triangle uses widen the box too.
        for (auto& v : mesh_.vertices) box.Encapsulate(v);
        return true;
    });
}

void MeshRenderer::Draw(const RenderContext& ctx) {
    if (mesh_.triangles.empty()) return;
    // The loop below indexes uv and colors by vertex number, which relies on this check.
    if (!mesh_.Valid()) {
        if (!reportedBad_)
            Log::Warning("mesh of \"" + gameObject().name() + "\" has indices out of range or uneven lists; not drawn");
        reportedBad_ = true;
        return;
    }
    // A good mesh rearms the warning, so a later bad one is reported once again.
    reportedBad_ = false;
    const Affine2D m = ctx.objectToScreen();
    Material* mat = sharedMaterial().get();
    Color tint = color * (mat ? mat->color() : Color::White());
    Vec2 uvOffset = mat ? mat->mainTextureOffset : Vec2{0, 0};
    Vec2 uvScale = mat ? mat->mainTextureScale : Vec2{1, 1};
    std::vector<Vertex> v(mesh_.vertices.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].position = m.Apply(mesh_.vertices[i]);
        v[i].color = mesh_.colors.empty() ? tint : tint * mesh_.colors[i];
        // With scale 2 and offset 0.5, a u of 0.25 becomes 1.
        if (!mesh_.uv.empty()) v[i].uv = {mesh_.uv[i].x * uvScale.x + uvOffset.x, mesh_.uv[i].y * uvScale.y + uvOffset.y};
    }
    std::string_view texture = mat && !mesh_.uv.empty() ? std::string_view(mat->mainTexture) : std::string_view();
    ctx.graphics.DrawTriangles(v, mesh_.triangles, texture);
}

}  // namespace engine
