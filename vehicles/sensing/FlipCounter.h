#pragma once
#include <cstdint>
#include <optional>

namespace grumbold {

/// The flip sensor's arithmetic, apart from the car: full turns in the air
/// counted from the body's angle on every physics step. A flip takes 300
/// degrees; counter-clockwise turns (back flips, nose up and over with the
/// car facing +x) count negative.
struct FlipCounter {
    static constexpr float kFlipDegrees = 300;
    /// An accumulation this large survives a landing.
    static constexpr float kKeptOnLanding = 255;
    /// A step this large is a jump across the 0/360 seam, not a turn.
    static constexpr float kSeamStep = 180;

    /// Flips in a row: +n after n front flips, -n after n back flips. Held
    /// at the ends of its range rather than wrapping to the other sign.
    std::int8_t flipCountWithDir = 0;
    float rotAccum = 0;
    std::optional<float> lastAngle;

    /// One physics step at the body's angle (degrees). The new count when
    /// the step completed a flip.
    std::optional<std::int8_t> Step(float angle);
    /// A counted contact; a body's (not a wheel's) also ends the row of flips.
    void Contact(bool isWheel);
};

}  // namespace grumbold
