#pragma once

namespace grumbold {

/// The modules' difficulty steps: 1 raises a figure by 10 %, 2 by 20 %,
/// any other value leaves it (factor 1).
inline float DifficultyFactor(int dif) {
    if (dif == 1) return 1.1f;
    if (dif == 2) return 1.2f;
    return 1.0f;
}

}  // namespace grumbold
