#include "race/world/water/WaterSurface.h"

#include <cmath>

namespace grumbold {

void WaterSurface::Build(float left, float width, float top, float detalization) {
    xpositions.clear();
    ypositions.clear();
    velocities.clear();
    accelerations.clear();
    baseheight = top;
    const float c = std::nearbyint(detalization * std::fabs(width));
    if (!(c >= 1)) return;
    const int n = static_cast<int>(c) + 1;
    for (int k = 0; k < n; ++k) {
        xpositions.push_back(left + static_cast<float>(k) * std::fabs(width) / c);
        ypositions.push_back(top);
        velocities.push_back(0);
        accelerations.push_back(0);
    }
}

void WaterSurface::Step() {
    const std::size_t n = ypositions.size();
    for (std::size_t k = 0; k < n; ++k) {
        accelerations[k] = -(springconstant * (ypositions[k] - baseheight) + damping * velocities[k]);
        ypositions[k] += velocities[k];
        velocities[k] += accelerations[k];
    }
    leftDeltas_.assign(n, 0);
    rightDeltas_.assign(n, 0);
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) {
                leftDeltas_[j] = spread * (ypositions[j] - ypositions[j - 1]);
                velocities[j - 1] += leftDeltas_[j];
            }
            if (j + 1 < n) {
                rightDeltas_[j] = spread * (ypositions[j] - ypositions[j + 1]);
                velocities[j + 1] += rightDeltas_[j];
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) ypositions[j - 1] += leftDeltas_[j];
            if (j + 1 < n) ypositions[j + 1] += rightDeltas_[j];
        }
    }
}

int WaterSurface::Splash(float x, float velocity) {
    if (columns() == 0) return -1;
    const float x0 = xpositions.front(), x1 = xpositions.back();
    if (x < x0 || x > x1) return -1;
    const int last = columns();
    int k = static_cast<int>(std::nearbyint((x - x0) / (x1 - x0) * static_cast<float>(last)));
    k = k < 0 ? 0 : (k > last ? last : k);
    velocities[static_cast<std::size_t>(k)] += velocity;
    return k;
}

}  // namespace grumbold
