// The race windows in a race of their own: the boss pictures by location,
// the pause window's level line, and the result window's count-up and bonus.
#include "race/windows/CanvasWindows.h"

#include "core/data/LevelData.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

namespace {

using grumbold::CanvasWindows;
using race_test::RaceWorld;
using Mission = SerializableClasses::LevelData::Mission;

bool Active(const engine::Handle<engine::Object>& h) { return h.Get() && h.Get()->activeInHierarchy(); }

std::vector<bool> BossShown(const CanvasWindows::RaceMissionImages& set) {
    std::vector<bool> out;
    for (const auto& b : set.Boss) out.push_back(b.Get() && b.Get()->activeSelf());
    return out;
}

struct BossCase {
    const char* name;
    int location;
    std::size_t entries;
    std::vector<bool> old, fresh;
};

TEST(CanvasWindows, BossPicturesByLocationWithinTheirList) {
    RaceWorld w;
    auto* windows = CanvasWindows::instance();
    ASSERT_NE(windows, nullptr);
    const BossCase kCases[] = {
        {"location 3: entry 3", 3, 5, {false, false, false, true, false}, {false, false, false, false, false}},
        {"location 5: the new set's first", 5, 5, {false, false, false, false, false}, {true, false, false, false, false}},
        {"location 4 with three pictures: none", 4, 3, {false, false, false}, {false, false, false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        windows->MissionImages.Boss.resize(c.entries);
        windows->MissionImagesNEW.Boss.resize(c.entries);
        windows->CurrentLocation = c.location;
        windows->CurrentRaceTipe = static_cast<int>(Mission::KillBoss);
        windows->SetMissionImage();
        EXPECT_EQ(BossShown(windows->MissionImages), c.old);
        EXPECT_EQ(BossShown(windows->MissionImagesNEW), c.fresh);
    }
}

TEST(CanvasWindows, PauseWindowNamesTheLevelAndItsMission) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    w.hud().OnButtonPauseClick();
    auto* windows = CanvasWindows::instance();
    ASSERT_TRUE(Active(windows->PauseWindow));
    EXPECT_EQ(windows->LocationText.Get()->text, "Level 10 - EGYPT");
    EXPECT_EQ(windows->STARText.Get()->text, "Destroy 2 rivals");
    EXPECT_TRUE(windows->PauseRestert.Get()->gameObject().activeSelf());
    EXPECT_FALSE(windows->PauseRestertADS.Get()->gameObject().activeSelf());
    windows->Pauseresume.Get()->onClick.Invoke();
    w.Frames(1);
    EXPECT_EQ(GameManager::existing()->currentState, gameState::Race);
    EXPECT_FALSE(Active(windows->PauseWindow));
}

TEST(CanvasWindows, BonusCountsOnFromTheReachedTotalNotTheLabel) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* windows = CanvasWindows::instance();
    windows->ShowResutl(true, false, 150, 0, 0, 0, false);
    w.Seconds(2);
    EXPECT_EQ(windows->totalCount.Get()->text, "150");
    EXPECT_TRUE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
    // Whatever the label shows meanwhile, the bonus adds to what was counted.
    windows->totalCount.Get()->text = "1 5 0";
    windows->AddCoinsForVideo(30);
    w.Seconds(1);
    EXPECT_EQ(windows->totalCount.Get()->text, "180");
    EXPECT_FALSE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
    EXPECT_FALSE(engine::Prefs::Current().GetString("resultLastVideoAd").empty());
}

TEST(CanvasWindows, DefeatOffersNoBonusAndNamesTheDefeat) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* windows = CanvasWindows::instance();
    windows->ShowResutl(false, false, 0, 0, 0, 0, false);
    EXPECT_EQ(windows->Caption.Get()->text, "DEFEAT");
    EXPECT_FALSE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST(CanvasWindows, AVideoNotWatchedPaysNothingAndLeavesTheOfferOpen) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* windows = CanvasWindows::instance();
    windows->ShowResutl(true, false, 150, 0, 0, 0, false);
    auto& hud = w.hud();
    hud.T_total = 150;
    const int before = ProgressManager::instance().game().currency;
    windows->ResultVideoAd.Get()->interactable = false;
    hud.pVideoAd = grumbold::InterfaceModel::VideoAdType::Percents;
    hud.Vantor_OnFyberClosed(false);
    EXPECT_TRUE(windows->ResultVideoAd.Get()->interactable);
    EXPECT_EQ(ProgressManager::instance().game().currency, before);
    // The offer taken again and watched pays once.
    hud.pVideoAd = grumbold::InterfaceModel::VideoAdType::Percents;
    hud.Vantor_OnFyberClosed(true);
    hud.Vantor_OnFyberClosed(true);
    EXPECT_EQ(ProgressManager::instance().game().currency, before + 30);
}

}  // namespace
