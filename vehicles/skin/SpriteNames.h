#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace grumbold {

/// The car looks' naming rules: a sprite's level, state or slot lives in the
/// last characters of its name, and a look changes by rewriting that tail.

/// The name without its last `cut` characters (all of them for a shorter
/// name), followed by `tail`.
inline std::string ReplaceTail(std::string_view name, std::size_t cut, std::string_view tail) {
    std::string out(name.substr(0, name.size() > cut ? name.size() - cut : 0));
    out += tail;
    return out;
}

/// Damage state of a health percentage: below 30 → 2, below 60 → 1, else 0.
inline std::uint8_t DamageState(float percent) {
    if (percent < 30) return 2;
    if (percent < 60) return 1;
    return 0;
}

/// The decal's body group for a body level: 0 and 1 as they are, 2..4 → 1, above 4 → 2.
inline int DecalGroup(int bodyLevel) {
    if (bodyLevel >= 2 && bodyLevel <= 4) return 1;
    if (bodyLevel > 4) return 2;
    return bodyLevel;
}

/// The body colours the garage sells, as bytes.
struct BodyColorBytes {
    std::uint8_t r, g, b;
};
inline constexpr BodyColorBytes kBodyColors[8] = {
    {255, 195, 0}, {255, 120, 35}, {110, 190, 0}, {87, 127, 221},
    {251, 87, 162}, {100, 200, 255}, {255, 214, 139}, {103, 103, 103},
};
/// The paint the first truck comes in (its body is drawn white to take a
/// colour): it wears it until the player picks another, and again whenever
/// its record says -1, "its own paint".
inline constexpr int kFirstTruckPaint = 0;

}  // namespace grumbold
