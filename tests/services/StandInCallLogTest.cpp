// The stand-ins' call logs over a long session: a progress report for every
// ram and a banner hidden after every race must not grow them without end.
#include "services/sdk/AdsStandIn.h"
#include "services/sdk/GamesStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(StandInCallLog, ALongSessionKeepsTheLatestCallsInOrderAndNoMore) {
    std::int64_t frame = 0;
    auto loop = std::make_shared<sdk::MainLoopQueue>([&frame] { return frame; });
    auto games = std::make_shared<sdk::GamesStandIn>(loop, sdk::GamesStandInSettings{}, std::filesystem::path{});
    auto ads = std::make_shared<sdk::AdsStandIn>(loop, sdk::AdsStandInSettings{});
    auto banner = ads->CreateBanner("banner", 320, 50);
    constexpr int kCalls = 20 * static_cast<int>(sdk::kKeptCalls) + 7;
    for (int i = 0; i < kCalls; ++i) {
        games->ReportProgress("ram_" + std::to_string(i), 100);
        banner->Hide();
        loop->RunDue(++frame);
    }
    for (const auto* calls : {&games->calls(), &ads->calls()}) {
        EXPECT_GE(calls->size(), sdk::kKeptCalls);
        EXPECT_LE(calls->size(), 2 * sdk::kKeptCalls);
    }
    // The newest are kept, oldest first, without a gap.
    const auto& reports = games->calls();
    for (std::size_t i = 0; i < reports.size(); ++i)
        ASSERT_EQ(reports[i], "ReportProgress ram_" + std::to_string(kCalls - reports.size() + i) + " 100") << i;
    EXPECT_EQ(ads->calls().back(), "Hide Banner");
}

}  // namespace
