#pragma once
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// A strip along points (the water's surface, trails), its width and colour
/// running from the start values to the end values.
class LineRenderer : public Renderer {
public:
    /// Points in world units, or in the object's space when useWorldSpace is off.
    std::vector<Vec2> points;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    void SetPositionCount(int n) { points.resize(n > 0 ? n : 0); }
    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPosition(int i, Vec2 p) {
        if (i >= 0 && i < positionCount()) points[i] = p;
    }

    bool LocalBounds(Bounds& out) const override;
    void Draw(const RenderContext& ctx) override;
};

}  // namespace engine
