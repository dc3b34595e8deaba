/*
 * Adds up the change in body angle between physics steps and turns a full accumulation into one
 * signed step of the flip row, while contacts cut back what has built up.
 */
#include "vehicles/sensing/FlipCounter.h"

#include <cmath>
#include <limits>

namespace grumbold {

std::optional<std::int8_t> FlipCounter::Step(float angle) {
    const std::optional<float> before = lastAngle;
    lastAngle = angle;
    if (!before) return std::nullopt;
    const float d = angle - *before;
    // Clockwise turns lower the angle, so subtracting makes front flips positive. Going from 10 to
    // 350 gives d = 340, which is a seam crossing and adds nothing.
    if (std::fabs(d) < kSeamStep) rotAccum -= d;
    if (std::fabs(rotAccum) < kFlipDegrees) return std::nullopt;

    const int s = rotAccum > 0 ? 1 : -1;
    const int current = flipCountWithDir < 0 ? -1 : 1;
    // A flip the other way restarts the row: after 3 front flips, one back flip gives -1, not 2. A
    // count of 0 is taken as positive, so a first front flip goes through the addition and gives
    // 1.
    if (current != s) {
        flipCountWithDir = static_cast<std::int8_t>(s);
    } else {
        constexpr int kMax = std::numeric_limits<std::int8_t>::max();
        const int next = flipCountWithDir + s;
        if (next <= kMax && next >= -kMax) flipCountWithDir = static_cast<std::int8_t>(next);
    }
    rotAccum = 0;
    return flipCountWithDir;
}

void FlipCounter::Contact(bool isWheel) {
    if (!isWheel) flipCountWithDir = 0;
    if (std::fabs(rotAccum) < kKeptOnLanding) rotAccum = 0;
}

}  // namespace grumbold
