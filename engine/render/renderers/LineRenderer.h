#pragma once
#include "engine/render/renderers/Renderer.h"

#include <vector>

namespace engine {

/// A strip along points (the water's surface, trails), its width and colour
/// running from the start values to the end values.
class LineRenderer : public Renderer {
public:
    /// Points in world units, or in the object's space when useWorldSpace is off.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        pointsBox_.MarkStale();
    }
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    void SetPositionCount(int n) {
        points_.resize(n > 0 ? n : 0);
        pointsBox_.MarkStale();
    }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPosition(int i, Vec2 p) {
        if (i < 0 || i >= positionCount()) return;
        points_[i] = p;
        pointsBox_.MarkStale();
    }

    bool LocalBounds(Bounds& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    std::vector<Vec2> points_;
    mutable CachedBounds pointsBox_;  // of the points as given, before the width
};

}  // namespace engine
