// The draw of the landing sector: the walk over the weights, the first spin
// of a profile that never lands on sectors 0, 7 and 8 and cannot loop, and
// 10,000 seeded draws of the shipped wheel against its weights.
#include "tests/menus/fortune/FortuneFixture.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace menus_test {
namespace {

using Weights = std::vector<std::uint8_t>;

TEST(FortunePick, TheWalkFollowsTheRunningShares) {
    struct Case {
        const char* name;
        Weights weights;
        float u;
        int expected;
    };
    const Case cases[] = {
        {"the first share includes its end", {1, 1, 2}, 0.25f, 0},
        {"past the first share", {1, 1, 2}, 0.2501f, 1},
        {"a draw of 1 is the last sector", {1, 1, 2}, 1.0f, 2},
        {"a draw of 0 skips a leading sector of no weight", {0, 3, 1}, 0.0f, 1},
        {"a draw of 1 skips trailing sectors of no weight", {2, 5, 0, 0}, 1.0f, 1},
        {"no weight at all: 0 for a draw of exactly 0", {0, 0, 0}, 0.0f, 0},
        {"no weight at all: the last sector otherwise", {0, 0, 0}, 0.3f, 2},
        {"no sectors", {}, 0.5f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FortuneBase::PickByWeight(c.weights, c.u), c.expected);
    }
}

TEST(FortunePick, TheFirstSpinLeavesOutSectorsZeroSevenAndEightWithoutLooping) {
    struct Case {
        const char* name;
        Weights weights;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {"the others share the draw", {50, 1, 0, 1, 0, 0, 0, 50, 50, 0}, {1, 3}},
        {"only the left-out sectors have weight: a plain draw", {3, 0, 0, 0, 0, 0, 0, 2, 1}, {0, 7, 8}},
        {"a wheel of five sectors leaves out sector 0 only", {9, 1, 1, 1, 1}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (float u : {0.0f, 0.001f, 0.25f, 0.5f, 0.75f, 0.999f, 1.0f}) {
            const int k = Fortune::FirstSpinPick(c.weights, u);
            EXPECT_TRUE(c.allowed.count(k)) << "u=" << u << " drew " << k;
        }
    }
}

struct FortuneDraws : FortuneTest {};

// The shipped sectors drawn 10,000 times from seed 2024: each frequency is
// within four standard deviations of its weight's share, and the first
// draws of 2,000 new profiles never land on 0, 7 or 8.
TEST_F(FortuneDraws, TenThousandDrawsMatchTheWeightsAndFirstDrawsAvoidTheBestSectors) {
    Open();
    const Weights weights = wheel->weight;
    ASSERT_EQ(weights.size(), 10u);
    double total = 0;
    for (auto w : weights) total += w;

    prefs.SetInt(Fortune::kFirstSpinKey, 1);
    engine::Random::Shared().Seed(2024);
    constexpr int kDraws = 10000;
    std::vector<int> counts(weights.size(), 0);
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(wheel->getRandomSector())];
    std::printf("sector  weight  expected  drawn\n");
    for (std::size_t k = 0; k < weights.size(); ++k) {
        const double p = weights[k] / total;
        const double sigma = std::sqrt(kDraws * p * (1 - p));
        std::printf("%6zu  %6d  %8.0f  %5d\n", k, weights[k], kDraws * p, counts[k]);
        EXPECT_NEAR(counts[k], kDraws * p, 4 * sigma) << "sector " << k;
    }

    std::vector<int> first(weights.size(), 0);
    for (int i = 0; i < 2000; ++i) {
        prefs.DeleteKey(Fortune::kFirstSpinKey);
        const int k = wheel->getRandomSector();
        ASSERT_TRUE(prefs.HasKey(Fortune::kFirstSpinKey));
        ++first[static_cast<std::size_t>(k)];
    }
    for (int k : Fortune::kFirstSpinLeftOut) EXPECT_EQ(first[static_cast<std::size_t>(k)], 0) << "sector " << k;
    EXPECT_GT(first[1], 0);
}

TEST_F(FortuneDraws, AWheelWithoutSectorsDrawsNothingAndSaysSo) {
    Open();
    wheel->weight.clear();
    EXPECT_EQ(wheel->getRandomSector(), -1);
    EXPECT_TRUE(log.Has("no sectors")) << log.All();
    EXPECT_FALSE(prefs.HasKey(Fortune::kFirstSpinKey)) << "nothing was drawn";
    // And no spin starts: no coin is taken, no free spin used.
    pm().game().currency = 5000;
    Tap(&view->btnBuy->gameObject());
    Seconds(1);
    EXPECT_EQ(pm().game().currency, 5000);
    EXPECT_EQ(view->spinType, FortuneView::SpinType::Default);
}

}  // namespace
}  // namespace menus_test
