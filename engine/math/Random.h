#pragma once
#include "engine/math/Vec2.h"

#include <cstddef>
#include <cstdint>

namespace engine {

/// Seeded pseudo-random numbers (splitmix64 seeding a xoshiro128**): the same
/// seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    /// Starts the sequence again from the last seed given.
    void Restart() { Seed(seed_); }

    std::uint32_t NextU32();
    /// Uniform in [0, 1).
    float Value();
    /// Uniform float in [min, max] (inclusive, as the game's ranges expect).
    float Range(float min, float max);
    /// Uniform integer in [min, max) — max exclusive; min when max <= min.
    int Range(int min, int max);
    /// Uniform index in [0, count); 0 when count is 0.
    std::size_t Index(std::size_t count);
    /// True with the given probability (0..1).
    bool Chance(float probability);
    /// A uniform point inside the unit disc, and on its rim.
    Vec2 InsideUnitCircle();
    Vec2 OnUnitCircle();

    /// The process's generator, seeded by `--seed`.
    static Random& Shared();

private:
    std::uint32_t s_[4];
    std::uint64_t seed_ = 0;
};

}  // namespace engine
