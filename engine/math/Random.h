#pragma once
#include <cstdint>

namespace engine {

/// Seeded pseudo-random numbers (splitmix64 seeding a xoshiro128**): the same
/// seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    /// Uniform in [0, 1).
    float Value();
    /// Uniform float in [min, max] (inclusive, as the game's ranges expect).
    float Range(float min, float max);
    /// Uniform integer in [min, max) — max exclusive; min when max <= min.
    int Range(int min, int max);

    /// The process's generator, seeded by `--seed`.
    static Random& Shared();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
