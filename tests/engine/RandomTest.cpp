// Seeded random numbers: the same seed gives the same draws, and every kind of
// draw stays inside its documented range and covers it evenly.
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    engine::Random a(42), b(42), c(43);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        auto x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differ += x != c.NextU32();
    }
    EXPECT_GT(differ, 95);
}

TEST(Random, IntegerRangesExcludeTheirMaximumAndCoverEveryValue) {
    struct Case { int min, max; };
    const Case cases[] = {{0, 4}, {-9, 9}, {1, 2}, {-30, 30}};
    engine::Random r(7);
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::vector<int> seen(c.max - c.min, 0);
        for (int i = 0; i < 4000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[v - c.min];
        }
        // A chi-square test, six standard deviations wide: a bias fails it,
        // a fluke of the seed does not.
        const double expected = 4000.0 / seen.size();
        double chi = 0;
        for (int n : seen) chi += (n - expected) * (n - expected) / expected;
        const double dof = seen.size() - 1.0;
        EXPECT_LT(chi, dof + 6 * std::sqrt(2 * dof) + 1);
        for (int n : seen) EXPECT_GT(n, 0);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Index(0), 0u);
}

TEST(Random, FloatRangesStayInsideAndReachBothHalves) {
    engine::Random r(3);
    int low = 0;
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(0.01f, 0.6f);
        ASSERT_GE(v, 0.01f);
        ASSERT_LE(v, 0.6f);
        low += v < 0.305f;
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    EXPECT_NEAR(low, 1000, 120);
}

TEST(Random, CirclePointsAreInsideOrOnTheRim) {
    engine::Random r(11);
    std::array<int, 4> quadrant{};
    for (int i = 0; i < 2000; ++i) {
        auto p = r.InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f);
        quadrant[(p.x >= 0) + 2 * (p.y >= 0)]++;
        EXPECT_NEAR(r.OnUnitCircle().Length(), 1.0f, 1e-5f);
    }
    for (int n : quadrant) EXPECT_NEAR(n, 500, 100);
}

}  // namespace
