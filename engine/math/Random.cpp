/*
 * Turns a 64-bit seed into four 32-bit words of state and derives every draw from NextU32. Each
 * call moves the shared state on, so the number and order of calls decide all later results.
 */
#include "engine/math/Random.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // A state of all zeros would stay zero for good, since the xors and rotations in NextU32 map
    // zero to zero.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// Keeps 24 bits, which a float holds exactly: the largest result is 16777215/16777216, below 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // Divides by 2^24 - 1 rather than 2^24, so that u reaches 1 when all 24 bits are set.
    float u = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * u;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales by the high half of the product: for Range(0, 10) a draw of 0x80000000 gives 5.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

std::size_t Random::Index(std::size_t count) {
    if (count == 0) return 0;
    return static_cast<std::size_t>((static_cast<std::uint64_t>(NextU32()) * count) >> 32);
}

bool Random::Chance(float probability) { return Value() < probability; }

Vec2 Random::InsideUnitCircle() {
    // Rejection keeps the density uniform; three of four tries land inside.
    for (;;) {
        // Braces fix the order of the two draws, x before y.
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec2 Random::OnUnitCircle() {
    float a = Value() * 2.0f * kPi;
    return {std::cos(a), std::sin(a)};
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
