#pragma once
#include <vector>

namespace grumbold {

/// A water surface as a chain of spring-mass nodes: each bobs back to the
/// rest height and pulls its neighbours, so a splash spreads as waves.
struct WaterSurface {
    static constexpr float springconstant = 0.02f;
    static constexpr float damping = 0.04f;
    static constexpr float spread = 0.05f;
    static constexpr int kSpreadPasses = 8;

    std::vector<float> xpositions, ypositions, velocities, accelerations;
    float baseheight = 0;

    /// round(detalization x width) columns (a half to the even) from `left`
    /// at rest height `top`. A span too narrow for one column builds no
    /// nodes at all: such water never moves, splashes or divides by zero.
    void Build(float left, float width, float top, float detalization);
    int columns() const { return xpositions.size() < 2 ? 0 : static_cast<int>(xpositions.size()) - 1; }

    /// One physics step: integration, then the spreading passes. False when
    /// the step left every height and speed as it was (a surface at rest,
    /// which then stays so until something pushes it).
    bool Step();
    /// Pushes the node nearest to x; the node's index, or -1 when x lies
    /// outside the surface.
    int Splash(float x, float velocity);

private:
    std::vector<float> leftDeltas_, rightDeltas_;
    // The heights and speeds a step last found unchanged by it: a step from
    // those very numbers (and rest height) gives them again, so it need not be worked out.
    std::vector<float> stillY_, stillV_;
    float stillBase_ = 0;
    bool still_ = false;
};

}  // namespace grumbold
