#pragma once
// Additions to the stored purse and counters. A stored number never wraps:
// a sum past the range of int stops at its end.
#include <climits>
#include <cstdint>

namespace progress {

/// value + amount, held within [INT_MIN, INT_MAX].
constexpr int SaturatedSum(int value, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

/// Adds to a stored number in place (a negative amount takes away).
constexpr void AddTo(int& value, std::int64_t amount) { value = SaturatedSum(value, amount); }

/// Takes an amount (a price) from a stored number in place.
constexpr void TakeFrom(int& value, std::int64_t amount) { value = SaturatedSum(value, -amount); }

}  // namespace progress
