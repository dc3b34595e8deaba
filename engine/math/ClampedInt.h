#pragma once

namespace engine {

/// `value` truncated to an int within [lo, hi]; NaN gives lo. Numbers read
/// from content can be anything, and a float outside int's range cannot be
/// converted at all.
inline int ClampedInt(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (value >= hi) return hi;
    return static_cast<int>(value);
}

}  // namespace engine
