#pragma once
#include <cstdint>

namespace engine {

/// The world's clocks, read by game code as `world().time()`.
struct Time {
    static constexpr double kFixedDeltaTime = 0.02;
    /// At most this much frame time is simulated per frame (bounded catch-up:
    /// five physics steps).
    static constexpr double kMaximumDeltaTime = 0.1;

    double timeScale = 1.0;
    double deltaTime = 0;           ///< scaled seconds of this frame
    double unscaledDeltaTime = 0;   ///< real seconds of this frame
    double time = 0;                ///< scaled seconds since start-up
    double unscaledTime = 0;        ///< real seconds since start-up, frame-stepped
    double realtimeSinceStartup = 0;
    double fixedDeltaTime = kFixedDeltaTime;
    double fixedTime = 0;           ///< scaled time at the last physics step
    /// How far the accumulator is into the next physics step, 0..1 (drawing
    /// interpolates with it).
    double fixedAlpha = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    /// deltaTime, or fixedDeltaTime while inside a physics step.
    double Delta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
