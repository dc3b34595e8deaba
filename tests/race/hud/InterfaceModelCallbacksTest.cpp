// The HUD model's advertising callbacks and share texts: an ad on screen
// holds the race's sounds and music, a video's reward pays as a watched
// video, no video tells the player, and the share text sums what was paid.
#include "core/audio/Audio.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

namespace {

using grumbold::InterfaceModel;
using race_test::RaceWorld;

TEST(InterfaceModelCallbacks, AnAdOnScreenHoldsTheSoundsAndTheMusicUntilItCloses) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    ASSERT_FALSE(Audio::paused());
    ASSERT_FALSE(Audio::pausedBackground());
    w.hud().Vantor_OnAdOpened();
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(Audio::pausedBackground());
    w.hud().Vantor_OnAdClosed();
    EXPECT_FALSE(Audio::paused());
    EXPECT_FALSE(Audio::pausedBackground());
}

TEST(InterfaceModelCallbacks, AVideosRewardPaysTheResultBonusAsAWatchedVideo) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto& m = w.hud();
    auto& game = ProgressManager::instance().game();
    m.T_total = 300;
    m.pVideoAd = InterfaceModel::VideoAdType::Percents;
    game.useBoosterVideo = false;
    const int before = game.currency;
    m.Vantor_OnVideoReward("coins", "1", 5);
    // What a watched video does: the bonus paid and kept at once, told, and
    // the next result's video offer taken as used.
    EXPECT_EQ(game.currency, before + 60) << "20 % of 300";
    EXPECT_TRUE(game.useBoosterVideo);
    EXPECT_EQ(m.pVideoAd, InterfaceModel::VideoAdType::Default);
    EXPECT_EQ(w.Lines("analytics"), std::vector<std::string>{"video watched 20%"});
    engine::PrefsStore disk(w.folder);
    ASSERT_TRUE(disk.Load());
    EXPECT_NE(disk.GetString("ProgressManager+Game+p_game").find("<currency>" + std::to_string(before + 60) + "<"),
              std::string::npos);
    // Nothing pending: a second reward, a dismissal and the interstitial's
    // answer pay, keep and tell nothing.
    const auto traced = w.trace.size();
    m.Vantor_OnVideoReward("coins", "1", 5);
    m.Vantor_OnFyberDissmissed();
    m.cbShowVideoInster(true);
    EXPECT_EQ(game.currency, before + 60);
    EXPECT_EQ(m.pVideoAd, InterfaceModel::VideoAdType::Default);
    EXPECT_EQ(std::vector<std::string>(w.trace.begin() + std::ptrdiff_t(traced), w.trace.end()),
              std::vector<std::string>{});
}

TEST(InterfaceModelCallbacks, NoVideoClearsWhatWasPendingAndTellsThePlayer) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto& m = w.hud();
    m.pVideoAd = InterfaceModel::VideoAdType::Booster;
    ASSERT_EQ(NoVideoAvailable::window(), nullptr);
    m.VantorVideoIsNotAvailable(true);
    EXPECT_EQ(m.pVideoAd, InterfaceModel::VideoAdType::Default);
    w.Frames(2);
    EXPECT_NE(NoVideoAvailable::window(), nullptr);
}

TEST(InterfaceModelCallbacks, ShowAdRunsItsActionAndTheShareTextSumsThePaidAmounts) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto& m = w.hud();
    int ran = 0;
    m.ShowAd([&ran] { ++ran; });
    m.ShowAd(nullptr);
    EXPECT_EQ(ran, 1);
    m.T_firstPlaceCoins = 100;
    m.T_missionCoins = 40;
    m.T_collCoins = 12;
    m.T_enemiesCoins = 30;
    m.T_total = 999;  // not part of the sum
    const std::string text = "I have reached 182 coins in Grumbold! Get the app now and try to beat my score!\n"
                             "https://play.google.com/store/apps/details?id=com.grumbold.trucks";
    EXPECT_EQ(m.PostFb(), text);
    EXPECT_EQ(m.PostTw(), text);
    EXPECT_TRUE(w.Lines("url").empty()) << "nothing is posted or opened";
}

}  // namespace
