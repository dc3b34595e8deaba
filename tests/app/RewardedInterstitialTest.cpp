// A rewarded interstitial's coins, in a world set up as the game's: in the
// purse and the store with one save, then shown in the reward pop-up.
#include "core/progress/ProgressManager.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/dialogs/GoldPanel.h"
#include "services/ads/AdsManager.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Ornis::src::AdsManager;

TEST(RewardedInterstitial, ItsCoinsAreSavedOnceAndShownInTheRewardPopUp) {
    race_test::RaceWorld w("1:2", "1_2");
    // Past the countdown, whose change of state saves of its own.
    ASSERT_TRUE(w.RunUntilStarted());
    auto* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    for (int i = 0; i < 600 && !ads->IsVideoInsterLoaded(); ++i) w.Frames(1);
    ASSERT_TRUE(ads->IsVideoInsterLoaded());
    const int before = ProgressManager::instance().game().currency;
    const auto windows = w.Lines("window").size();
    const auto saves = w.Lines("save").size();
    ads->ShowVideoInster(nullptr);
    auto popUpOpened = [&] {
        const auto lines = w.Lines("window");
        return std::find(lines.begin() + static_cast<long>(windows), lines.end(), "GoldPanel open") != lines.end();
    };
    for (int i = 0; i < 600 && !popUpOpened(); ++i) w.Frames(1);
    ASSERT_TRUE(popUpOpened()) << "the coins came with no pop-up";
    EXPECT_EQ(ProgressManager::instance().game().currency, before + 50);
    EXPECT_EQ(w.Lines("save").size() - saves, 1u) << "one save for the coins, none for the pop-up";
    auto* panel = GoldPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GoldPanelCanvas(), nullptr);
    EXPECT_EQ(panel->GoldPanelCanvas()->txtValue->text, "50");
}

}  // namespace
