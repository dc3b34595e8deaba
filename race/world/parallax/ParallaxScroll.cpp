/*
 * Stateless scrolling arithmetic; the caller keeps the offsets and positions.
 */
#include "race/world/parallax/ParallaxScroll.h"

#include <cmath>

namespace grumbold {

float ScrollOffset(float offset, float step, float speed) {
    return std::fmod(offset + step * speed / 1000.0f, 1.0f);
}

float DecorStep(float step, float decorSpeed) { return decorSpeed == 0 ? 0.0f : step / decorSpeed; }

float LeapFrog(const DecorCopy& self, const DecorCopy& other, float screenLeft, float screenRight, bool movedRight) {
    // With edges at -5 and 5, self at 0, other at 10 and screenLeft 6, the result is 10 + 5 + 5 =
    // 20.
    if (movedRight && screenLeft > self.x + self.right) return other.x + other.right - self.left;
    if (!movedRight && screenRight < self.x + self.left) return other.x + other.left - self.right;
    return self.x;
}

}  // namespace grumbold
