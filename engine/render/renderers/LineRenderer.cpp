/*
 * Turns a list of points into a ribbon of triangles and reports the box it fills. Both methods
 * read the same points, width and useWorldSpace flag: LocalBounds gives the box in object space,
 * while Draw maps the points to the screen first and widens them there. Fewer than two points give
 * neither box nor drawing.
 */
#include "engine/render/renderers/LineRenderer.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Object.h"

namespace engine {

bool LineRenderer::LocalBounds(Bounds& out) const {
    const bool some = pointsBox_.Get(out, [this](Bounds& box) {
        if (points_.size() < 2) return false;
        box = {points_[0], points_[0]};
        for (auto& p : points_) box.Encapsulate(p);
        return true;
    });
    if (!some) return false;
    if (useWorldSpace) {
        // The system treats every renderer alike, in its object's space: the
        // world box's corners go there (cheaper than every point of a long
        // terrain line, every frame).
        const Vec2 corners[] = {out.min, {out.max.x, out.min.y}, out.max, {out.min.x, out.max.y}};
        Vec2 first = gameObject().InverseTransformPoint(corners[0]);
        Bounds local{first, first};
        // All four corners go through, since under a rotation any of them can become the extreme
        // one.
        for (Vec2 c : corners) local.Encapsulate(gameObject().InverseTransformPoint(c));
        out = local;
    }
    float w = std::max(startWidth, endWidth) / 2;
    out.min -= Vec2{w, w};
    out.max += Vec2{w, w};
    return true;
}

void LineRenderer::Draw(const RenderContext& ctx) {
    const std::size_t n = points_.size();
    if (n < 2) return;
    const Affine2D m = useWorldSpace ? ctx.worldToScreen : ctx.objectToScreen();
    Material* mat = sharedMaterial().get();
    Color tint = mat ? mat->color() : Color::White();
    std::vector<Vec2> px(n);
    for (std::size_t i = 0; i < n; ++i) px[i] = m.Apply(points_[i]);
    std::vector<Vertex> v;
    std::vector<int> idx;
    const std::size_t segs = loop ? n : n - 1;
    // A loop visits its first point again at i == n, with t = 1, so the closing segment ends in
    // the end width and colour: 3 looped points give 4 vertex pairs and 3 segments.
    for (std::size_t i = 0; i <= (loop ? n : n - 1); ++i) {
        std::size_t k = i % n;
        float t = segs > 0 ? float(i) / float(segs) : 0;
        float half = Lerp(startWidth, endWidth, t) * ctx.pixelsPerUnit / 2;
        Color c = Color::Lerp(startColor, endColor, t) * tint;
        // The normal at a point averages its two segments (a mitre, kept short).
        Vec2 prev = (!loop && k == 0) ? px[k] : px[(k + n - 1) % n];
        Vec2 next = (!loop && k == n - 1) ? px[k] : px[(k + 1) % n];
        Vec2 dir = (next - prev).Normalized();
        // Neighbours that coincide, as where the line doubles back, give no direction; this one
        // makes the normal (0, 1), so the pair keeps its width.
        if (dir.SqrLength() == 0) dir = {1, 0};
        Vec2 nrm{-dir.y, dir.x};
        Vec2 p = px[k];
        v.push_back({p + nrm * half, c, {}});
        v.push_back({p - nrm * half, c, {}});
    }
    for (std::size_t i = 0; i < segs; ++i) {
        int a = static_cast<int>(i * 2);
        // Point i owns vertices 2i and 2i + 1, one on each side, so segment 1 joins 2, 3 to 4, 5.
        idx.insert(idx.end(), {a, a + 2, a + 3, a + 3, a + 1, a});
    }
    ctx.graphics.DrawTriangles(v, idx);
}

}  // namespace engine
