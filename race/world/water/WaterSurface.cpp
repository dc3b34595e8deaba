#include "race/world/water/WaterSurface.h"

#include <cmath>
#include <cstring>

namespace grumbold {

void WaterSurface::Build(float left, float width, float top, float detalization) {
    xpositions.clear();
    ypositions.clear();
    velocities.clear();
    accelerations.clear();
    still_ = false;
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

namespace {

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

}  // namespace

bool WaterSurface::Step() {
    // A step is a function of the heights and speeds alone (the accelerations
    // and deltas are worked out afresh), so from a state it left unchanged
    // it would leave them unchanged again.
    if (still_ && std::memcmp(&stillBase_, &baseheight, sizeof(float)) == 0 && SameBits(ypositions, stillY_) &&
        SameBits(velocities, stillV_))
        return false;
    stillBase_ = baseheight;
    stillY_.assign(ypositions.begin(), ypositions.end());
    stillV_.assign(velocities.begin(), velocities.end());
    const std::size_t n = ypositions.size();
    for (std::size_t k = 0; k < n; ++k) {
        accelerations[k] = -(springconstant * (ypositions[k] - baseheight) + damping * velocities[k]);
        ypositions[k] += velocities[k];
        velocities[k] += accelerations[k];
    }
    leftDeltas_.assign(n, 0);
    rightDeltas_.assign(n, 0);
    if (n >= 2) {
        float* y = ypositions.data();
        float* v = velocities.data();
        float* left = leftDeltas_.data();
        float* right = rightDeltas_.data();
        for (int pass = 0; pass < kSpreadPasses; ++pass) {
            // Each node's pull on its neighbours, from the heights before the
            // pass. A node takes its left neighbour's pull before its right
            // neighbour's, speed and height alike, as a walk from the left
            // bank hands them out.
            for (std::size_t j = 1; j < n; ++j) left[j] = spread * (y[j] - y[j - 1]);
            for (std::size_t j = 0; j + 1 < n; ++j) right[j] = spread * (y[j] - y[j + 1]);
            for (std::size_t j = 1; j < n; ++j) v[j] += right[j - 1];
            for (std::size_t j = 0; j + 1 < n; ++j) v[j] += left[j + 1];
            for (std::size_t j = 1; j < n; ++j) y[j] += right[j - 1];
            for (std::size_t j = 0; j + 1 < n; ++j) y[j] += left[j + 1];
        }
    }
    still_ = SameBits(ypositions, stillY_) && SameBits(velocities, stillV_);
    return !still_;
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
