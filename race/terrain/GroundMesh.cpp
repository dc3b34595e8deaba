/*
 * Turns a ground line into meshes with three functions that share no state. CutAtTiles adds points
 * where the line crosses a texture repeat, MakeSurfaceBand builds textured quads on that cut line,
 * and MakeGroundFill builds coloured columns on the line as given. The band needs a line cut with
 * the same tileWidth, or its clamped texture coordinates would stretch.
 */
#include "race/terrain/GroundMesh.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

std::vector<engine::Vec2> CutAtTiles(const std::vector<engine::Vec2>& surface, float tileWidth) {
    std::vector<engine::Vec2> out;
    if (surface.empty() || !(tileWidth > 0)) return surface;
    out.reserve(surface.size() * 2);
    out.push_back(surface[0]);
    for (std::size_t i = 1; i < surface.size(); ++i) {
        engine::Vec2 a = surface[i - 1], b = surface[i];
        if (b.x > a.x) {
            // The first cut is the next multiple to the right of a, so a point already on one is
            // not doubled. With tileWidth 4, a line from (3, 0) to (9, 6) gains (4, 1) and (8, 5).
            for (float cut = (std::floor(a.x / tileWidth) + 1) * tileWidth; cut < b.x; cut += tileWidth) {
                if (cut - a.x < 1e-3f || b.x - cut < 1e-3f) continue;
                float t = (cut - a.x) / (b.x - a.x);
                out.push_back({cut, a.y + (b.y - a.y) * t});
            }
        }
        out.push_back(b);
    }
    return out;
}

engine::Mesh MakeSurfaceBand(const std::vector<engine::Vec2>& cut, float above, float below, float tileWidth) {
    engine::Mesh mesh;
    if (cut.size() < 2 || !(tileWidth > 0)) return mesh;
    // Each quad gets its own vertices: its texture coordinates run 0..1
    // inside one repeat, and the next quad may start a new one.
    mesh.vertices.reserve(4 * (cut.size() - 1));
    mesh.uv.reserve(4 * (cut.size() - 1));
    mesh.triangles.reserve(6 * (cut.size() - 1));
    for (std::size_t i = 1; i < cut.size(); ++i) {
        engine::Vec2 a = cut[i - 1], b = cut[i];
        if (b.x <= a.x) continue;
        // The middle picks the repeat, because an end may lie on the border of two: from 4 to 8
        // with tileWidth 4, the middle 6 gives repeat 1 and u runs from 0 to 1. The clamp takes up
        // rounding and the cuts skipped near a point.
        float tile = std::floor(((a.x + b.x) * 0.5f) / tileWidth);
        float u0 = std::clamp(a.x / tileWidth - tile, 0.0f, 1.0f);
        float u1 = std::clamp(b.x / tileWidth - tile, 0.0f, 1.0f);
        int first = static_cast<int>(mesh.vertices.size());
        for (engine::Vec2 v : {engine::Vec2{a.x, a.y + above}, {b.x, b.y + above}, {a.x, a.y - below}, {b.x, b.y - below}})
            mesh.vertices.push_back(v);
        for (engine::Vec2 t : {engine::Vec2{u0, 0}, {u1, 0}, {u0, 1}, {u1, 1}}) mesh.uv.push_back(t);
        for (int t : {first, first + 2, first + 1, first + 1, first + 2, first + 3}) mesh.triangles.push_back(t);
    }
    return mesh;
}

engine::Mesh MakeGroundFill(const std::vector<engine::Vec2>& surface, float depth, float bottom, engine::Color top,
                            engine::Color deep) {
    engine::Mesh mesh;
    if (surface.size() < 2) return mesh;
    float highest = surface[0].y;
    for (auto p : surface) highest = std::max(highest, p.y);
    // Measured from the highest column, so equal heights get equal colours along the piece; the
    // minimum of 1 keeps the division below from zero on thin ground.
    float span = std::max(1.0f, highest - depth - bottom);
    mesh.vertices.reserve(2 * surface.size());
    mesh.colors.reserve(2 * surface.size());
    mesh.triangles.reserve(6 * (surface.size() - 1));
    for (auto p : surface) {
        // Where the surface comes within depth of the bottom, the column shrinks to no height
        // instead of turning over.
        float y = std::max(bottom, p.y - depth);
        mesh.vertices.push_back({p.x, y});
        mesh.vertices.push_back({p.x, bottom});
        mesh.colors.push_back(engine::Color::Lerp(deep, top, std::clamp((y - bottom) / span, 0.0f, 1.0f)));
        mesh.colors.push_back(deep);
    }
    for (int i = 0; i + 1 < static_cast<int>(surface.size()); ++i) {
        int a = 2 * i;
        for (int t : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) mesh.triangles.push_back(t);
    }
    return mesh;
}

}  // namespace grumbold
