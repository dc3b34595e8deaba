// The race windows in a race of their own: the boss pictures by location,
// the pause window's level line, and the result window's count-up and bonus.
#include "race/windows/CanvasWindows.h"

#include "core/data/LevelData.h"
#include "engine/scene/Object.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "tests/race/RaceFixture.h"
#include "tests/support/MissionIcons.h"

#include <gtest/gtest.h>

namespace {

using grumbold::CanvasWindows;
using race_test::RaceWorld;
using Mission = SerializableClasses::LevelData::Mission;

// An empty handle counts as not shown. The whole chain of parents has to be active, so an object
// switched on inside a closed window does not count.
bool Active(const engine::Handle<engine::Object>& h) { return h.Get() && h.Get()->activeInHierarchy(); }

// Gives one flag per entry in list order, with an empty handle as false. It reads the object's own
// switch because the pictures are chosen here without opening the window they belong to.
std::vector<bool> BossShown(const CanvasWindows::RaceMissionImages& set) {
    std::vector<bool> out;
    for (const auto& b : set.Boss) out.push_back(b.Get() && b.Get()->activeSelf());
    return out;
}

// Both lists are cut or grown to the given number of entries; old is what MissionImages has to
// show afterwards, and fresh what MissionImagesNEW has to show.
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
    // In the old set the location is the index, so location 3 shows entry 3. Location 5 goes to
    // entry 0 of the new set instead. Location 4 with three entries, 0 to 2, points past the end
    // and has to show nothing.
    const BossCase kCases[] = {
        {"location 3: entry 3", 3, 5, {false, false, false, true, false}, {false, false, false, false, false}},
        {"location 5: the new set's first", 5, 5, {false, false, false, false, false}, {true, false, false, false, false}},
        {"location 4 with three pictures: none", 4, 3, {false, false, false}, {false, false, false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The three-entry row has to stay last: shrinking drops the handles beyond the third, and
        // growing the list again would bring back empty ones that can show no picture.
        windows->MissionImages.Boss.resize(c.entries);
        windows->MissionImagesNEW.Boss.resize(c.entries);
        windows->CurrentLocation = c.location;
        windows->CurrentRaceTipe = static_cast<int>(Mission::KillBoss);
        windows->SetMissionImage();
        EXPECT_EQ(BossShown(windows->MissionImages), c.old);
        EXPECT_EQ(BossShown(windows->MissionImagesNEW), c.fresh);
    }
}

// Each mission's picture in the pause window is drawn as its own icon, as
// the golden picture shared with the briefing shows them.
TEST(CanvasWindows, EachMissionShowsItsOwnDrawnIcon) {
    RaceWorld w;
    auto* windows = CanvasWindows::instance();
    ASSERT_NE(windows, nullptr);
    // Collects the pictures of all missions first, because they are drawn together and compared
    // with one golden picture.
    std::vector<std::vector<std::string>> sprites;
    for (const auto& c : testing_support::MissionIconCases()) {
        SCOPED_TRACE(c.name);
        windows->CurrentLocation = c.location;
        windows->CurrentRaceTipe = static_cast<int>(c.mission);
        windows->SetMissionImage();
        // Both sets are searched together, so a mission that lights a picture in each of them, or
        // in neither, fails the check for exactly one.
        const auto shown = testing_support::ShownMissionPictures({&windows->MissionImages, &windows->MissionImagesNEW});
        ASSERT_EQ(shown.size(), 1u);
        sprites.push_back(shown);
    }
    // Empty when the drawing matches the golden picture; otherwise it holds the reason, which the
    // check prints.
    const std::string why =
        testing_support::AgainstGolden(testing_support::DrawMissionIcons(sprites), "MissionIcons.png");
    EXPECT_TRUE(why.empty()) << why;
}

TEST(CanvasWindows, PauseWindowNamesTheLevelAndItsMission) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    w.hud().OnButtonPauseClick();
    auto* windows = CanvasWindows::instance();
    ASSERT_TRUE(Active(windows->PauseWindow));
    EXPECT_EQ(windows->LocationText.Get()->text, "Level 10 - GREEN HILLS");
    EXPECT_EQ(windows->STARText.Get()->text, "Destroy 2 rivals");
    EXPECT_TRUE(windows->PauseRestert.Get()->gameObject().activeSelf());
    EXPECT_FALSE(windows->PauseRestertADS.Get()->gameObject().activeSelf());
    // Goes through the button's own listeners and not the HUD's resume method, so the wiring of
    // the window is tested too.
    windows->Pauseresume.Get()->onClick.Invoke();
    w.Frames(1);
    EXPECT_EQ(GameManager::existing()->currentState, gameState::Race);
    EXPECT_FALSE(Active(windows->PauseWindow));
}

// The first total counts up to 150, then a bonus of 30 has to end at 180. The label is spoiled in
// between, so a sum that started from its text would come out wrong.
TEST(CanvasWindows, BonusCountsOnFromTheReachedTotalNotTheLabel) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* windows = CanvasWindows::instance();
    windows->ShowResutl(true, false, 150, 0, 0, 0, false, 0);
    w.Seconds(2);
    EXPECT_EQ(windows->totalCount.Get()->text, "150");
    EXPECT_TRUE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
    // Whatever the label shows meanwhile, the bonus adds to what was counted.
    windows->totalCount.Get()->text = "1 5 0";
    windows->AddCoinsForVideo(30);
    // The offer's clip runs first (half a second), then the bonus counts.
    w.Seconds(1.5);
    EXPECT_EQ(windows->totalCount.Get()->text, "180");
    EXPECT_FALSE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
    EXPECT_FALSE(engine::Prefs::Current().GetString("resultLastVideoAd").empty());
}

// A lost race has to name the defeat and offer no video, and both have to be in place as soon as
// ShowResutl returns, since no frame runs in between.
TEST(CanvasWindows, DefeatOffersNoBonusAndNamesTheDefeat) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* windows = CanvasWindows::instance();
    windows->ShowResutl(false, false, 0, 0, 0, 0, false, 0);
    EXPECT_EQ(windows->Caption.Get()->text, "DEFEAT");
    EXPECT_FALSE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
}

}  // namespace

namespace {

// Plays the HUD's side of the bonus with the video's answers given by hand: one not watched, then
// one watched and reported twice.
TEST(CanvasWindows, AVideoNotWatchedPaysNothingAndLeavesTheOfferOpen) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* windows = CanvasWindows::instance();
    windows->ShowResutl(true, false, 150, 0, 0, 0, false, 0);
    auto& hud = w.hud();
    // The bonus is worked out from this total: 150 pays 30, a fifth of it.
    hud.T_total = 150;
    const int before = ProgressManager::instance().game().currency;
    // Switched off by hand, as if the offer had been taken, so the check below proves that an
    // unwatched video makes the button usable again.
    windows->ResultVideoAd.Get()->interactable = false;
    hud.pVideoAd = grumbold::InterfaceModel::VideoAdType::Percents;
    hud.Vantor_OnFyberClosed(false);
    EXPECT_TRUE(windows->ResultVideoAd.Get()->interactable);
    EXPECT_EQ(ProgressManager::instance().game().currency, before);
    // The offer taken again and watched pays once.
    hud.pVideoAd = grumbold::InterfaceModel::VideoAdType::Percents;
    hud.Vantor_OnFyberClosed(true);
    // pVideoAd is not set again before this second answer, so it belongs to no open offer and must
    // not pay: the currency rises by 30 and not by 60.
    hud.Vantor_OnFyberClosed(true);
    EXPECT_EQ(ProgressManager::instance().game().currency, before + 30);
}

}  // namespace

#include "engine/ui/animation/Animation.h"

namespace {

float ScaleOf(const engine::Handle<engine::Button>& h) { return h.Get()->gameObject().localScale().x; }

// The window points the player to one button: next after a first place survived, restart after
// anything else. The third row is the telling one, as a first place with a death still suggests
// the restart.
TEST(CanvasWindows, TheSuggestedButtonPulses) {
    struct Case {
        const char* name;
        bool first, death;
        bool nextPulses;
    };
    const Case kCases[] = {
        {"a win: next", true, false, true},
        {"a loss: restart", false, false, false},
        {"first place but dead is a loss", true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RaceWorld w("1:10", "1_4");
        ASSERT_TRUE(w.RunUntilState(gameState::Race));
        auto* windows = CanvasWindows::instance();
        windows->ShowResutl(c.first, false, 0, 0, 0, 0, c.death, 0);
        // The game stands still under the window: the pulse runs in real time.
        w.world.time().timeScale = 0;
        // The largest scale over 60 frames is kept, because a pulse rises and falls and a single
        // reading could catch it at rest. Starting from 1 means that a button which never grows
        // stays at exactly 1.
        float nextMost = 1, restartMost = 1;
        for (int f = 0; f < 60; ++f) {
            w.Frames(1);
            nextMost = std::max(nextMost, ScaleOf(windows->ResultResume));
            restartMost = std::max(restartMost, ScaleOf(windows->ResultRestart));
        }
        // The two checks are opposites, so exactly one button may pass 1.03: both pulsing fails as
        // surely as neither.
        EXPECT_EQ(nextMost > 1.03f, c.nextPulses) << nextMost;
        EXPECT_EQ(restartMost > 1.03f, !c.nextPulses) << restartMost;
    }
}

TEST(CanvasWindows, ThePaidBonusFliesIntoTheTotalBeforeItCounts) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    auto* windows = CanvasWindows::instance();
    windows->ShowResutl(true, false, 150, 0, 0, 0, false, 0);
    w.Seconds(2);
    ASSERT_EQ(windows->totalCount.Get()->text, "150");
    // With game time stopped, the clip and the count after it can go on only in real time.
    w.world.time().timeScale = 0;
    windows->AddCoinsForVideo(30);
    // The clip sits two levels above the button, on the object that holds the whole offer.
    auto* offer = windows->ResultVideoAd.Get()->gameObject().parent()->parent();
    auto* clip = offer->GetComponent<engine::Animation>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsPlaying("VideoAd"));
    // Less than the clip's half second, so the total must not have moved yet. The further 1.2
    // seconds below bring the wait to 1.5, enough for the clip and for the count up to 180.
    w.Seconds(0.3);
    EXPECT_EQ(windows->totalCount.Get()->text, "150") << "the bonus waits for the clip";
    EXPECT_TRUE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
    w.Seconds(1.2);
    EXPECT_FALSE(clip->IsPlaying("VideoAd"));
    EXPECT_FALSE(windows->ResultVideoAd.Get()->gameObject().activeSelf());
    EXPECT_EQ(windows->totalCount.Get()->text, "180");
}

}  // namespace

namespace {

// What the pause window offers by the race's kind: a challenge never shows
// the plain restart and leaves the video restart as it was, the tournament
// restarts through a video, every other race plainly.
TEST(CanvasWindows, ThePauseWindowsButtonsAndRowsFollowTheKindOfRace) {
    // One kind of race, with the two restart buttons, the challenge panel and the cup and star
    // rows that its pause window has to show.
    struct Case {
        const char* name;
        const char* level;
        const char* scene;
        bool challenge;
        bool restart, restartAds, challengePanel, rows;
        const char* caption;  ///< the level line's text, nullptr: the level line
    };
    const Case kCases[] = {
        {"a race of pack 1", "1:10", "1_4", false, true, false, false, true, nullptr},
        {"a tournament race", "5:1", "5_1", false, false, true, false, true, nullptr},
        {"a weekly challenge", "1:10", "1_4", true, false, true, true, false, "WEEKLY CHALLENGE"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RaceWorld w(c.level, c.scene);
        auto& s = ProgressManager::instance().settings();
        // These settings have to be in place before the race starts. The three flags together make
        // it a weekly challenge of kills, and with all of them off it is an ordinary race.
        s.chalengesStart = c.challenge;
        s.StartWeek = c.challenge;
        s.StartMissionsKils = c.challenge;
        s.weekChal.killEnemy = 4;
        s.weekChal.kilkist = 9;
        ASSERT_TRUE(w.RunUntilState(gameState::Race));
        auto* windows = CanvasWindows::instance();
        // The video restart as an earlier pause left it: a challenge keeps it.
        windows->PauseRestertADS.Get()->gameObject().SetActive(true);
        // Added to the 4 kills already on record when the window opens, not stored with them: 4 +
        // 2 = 6 of the 9 asked for.
        w.race().enemiesKilled = 2;
        w.hud().OnButtonPauseClick();
        ASSERT_TRUE(Active(windows->PauseWindow));
        EXPECT_EQ(windows->PauseRestert.Get()->gameObject().activeSelf(), c.restart);
        // The button was switched on above, so the pack 1 row proves that an ordinary race really
        // hides it, while the challenge row only shows it left alone.
        EXPECT_EQ(windows->PauseRestertADS.Get()->gameObject().activeSelf(), c.restartAds);
        EXPECT_EQ(Active(windows->ChalengsPause), c.challengePanel);
        // The text's parent is the whole row, and that is what the window switches; the text
        // itself could stay active inside a hidden row.
        EXPECT_EQ(windows->CUPText.Get()->gameObject().parent()->activeSelf(), c.rows);
        EXPECT_EQ(windows->STARText.Get()->gameObject().parent()->activeSelf(), c.rows);
        if (c.caption) {
            EXPECT_EQ(windows->LocationText.Get()->text, c.caption);
        } else {
            EXPECT_NE(windows->LocationText.Get()->text.find("Level"), std::string::npos);
        }
        if (c.challenge) {
            EXPECT_EQ(windows->chalngesssTEXTpause.Get()->text, "6/9") << "the record's 4 and the race's 2";
        }
    }
}

// The window has to hold the record it was last given: first the race's own, then another passed
// in while the pause window is already open.
TEST(CanvasWindows, ThePauseWindowKeepsTheLevelRecordItShows) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    w.hud().OnButtonPauseClick();
    auto* windows = CanvasWindows::instance();
    EXPECT_EQ(windows->leveData, w.race().levelData);
    // The amount 7.9 tells cutting from rounding: a text with 8 in it would have no 7 and fail the
    // check below. The star check makes sure that no placeholder is left in the mission's text.
    SerializableClasses::LevelData flips(1, 0, Mission::Flips, 7.9f, 10, "", 0);
    windows->ShowToDoForPause(flips);
    EXPECT_EQ(windows->leveData, flips);
    EXPECT_EQ(windows->STARText.Get()->text.find('*'), std::string::npos);
    EXPECT_NE(windows->STARText.Get()->text.find('7'), std::string::npos) << windows->STARText.Get()->text;
}

TEST(CanvasWindows, HideWindowsEnumHidesTheWindowsAfterOneAndAHalfSecondsOfGameTime) {
    RaceWorld w("1:10", "1_4");
    ASSERT_TRUE(w.RunUntilState(gameState::Race));
    w.hud().OnButtonPauseClick();
    auto* windows = CanvasWindows::instance();
    // Resumed so that game time runs again; the routine below waits on it and would not finish
    // while the race is paused.
    w.hud().OnButtonResumeClick();
    // All four windows are switched on by hand, including those that were closed, so that finding
    // them off later can only be the routine's doing.
    for (auto* o : {&windows->DefaultWindow, &windows->PauseWindow, &windows->ResultWindow, &windows->ToDoWindow})
        o->Get()->SetActive(true);
    windows->LocationText.Get()->gameObject().SetActive(true);
    windows->StartRoutine(windows->HideWindowsEnum());
    // The two waits stand on either side of the limit: after 1.4 seconds the windows are still up,
    // after 1.6 they must be gone.
    w.Seconds(1.4);
    EXPECT_TRUE(windows->PauseWindow.Get()->activeSelf());
    w.Seconds(0.2);
    for (auto* o : {&windows->DefaultWindow, &windows->PauseWindow, &windows->ResultWindow, &windows->ToDoWindow})
        EXPECT_FALSE(o->Get()->activeSelf());
    EXPECT_TRUE(windows->LocationText.Get()->gameObject().activeSelf()) << "the level line stays";
}

}  // namespace

namespace {

// The result window's marks: the cup for a first place, the star for a met
// mission, neither in a challenge (whose record the window shows instead).
TEST(CanvasWindows, TheResultWindowShowsTheCupForAFirstPlaceAndTheStarForTheMission) {
    // The cup depends on the place and the star on the mission, each without regard to the other,
    // so all four combinations are tried. A challenge then overrules both.
    struct Case {
        const char* name;
        bool first, missionWin, challenge;
        bool cup, star;
    };
    const Case kCases[] = {
        {"first place, mission met", true, true, false, true, true},
        {"first place only", true, false, false, true, false},
        {"the mission only", false, true, false, false, true},
        {"neither", false, false, false, false, false},
        {"first place and the mission in a challenge", true, true, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RaceWorld w("1:10", "1_4");
        ProgressManager::instance().settings().chalengesStart = c.challenge;
        ASSERT_TRUE(w.RunUntilState(gameState::Race));
        auto* windows = CanvasWindows::instance();
        // The amounts follow the results: 150 is passed only with a first place and 40 only with a
        // met mission, while 12 is the same in each row.
        windows->ShowResutl(c.first, c.missionWin, c.first ? 150 : 0, c.missionWin ? 40 : 0, 12, 0, false, 0);
        w.Seconds(4);  // the count-up runs on the real clock
        EXPECT_EQ(windows->CupObj.Get()->activeSelf(), c.cup);
        EXPECT_EQ(windows->StarObj.Get()->activeSelf(), c.star);
    }
}

}  // namespace

namespace {

// The walk starts at the object itself, so an object counts as being under itself. A null start
// gives false.
bool IsUnder(const engine::Object* o, const engine::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Nothing of the result window but the challenge panel's own pill lies under
// a challenge's count; outside a challenge the empty cup and star wait for
// their marks.
TEST(CanvasWindows, AChallengesResultCountLiesOverNothingButItsPill) {
    // The same result is shown in both kinds of race, so any difference in what appears comes from
    // the challenge flags alone.
    for (const bool challenge : {true, false}) {
        SCOPED_TRACE(challenge ? "a challenge race" : "a level's race");
        RaceWorld w("1:10", "1_4");
        auto& s = ProgressManager::instance().settings();
        s.chalengesStart = challenge;
        s.StartWeek = challenge;
        s.StartMissionsKils = challenge;
        ASSERT_TRUE(w.RunUntilState(gameState::Race));
        auto* windows = CanvasWindows::instance();
        // Place and mission are both won, the case in which the cup and star would appear, so a
        // challenge has to keep them away from its count.
        windows->ShowResutl(true, true, 0, 0, 0, 0, false, 0);
        w.Frames(2);
        ASSERT_EQ(Active(windows->Chalendg), challenge);
        const auto* count = &windows->TextCHALENDG.Get()->gameObject();
        const engine::Rect box = engine::UILayout::ScreenBounds(*count);
        // Names and not a mere count, so a failure tells which pictures lie under the text.
        std::vector<std::string> under;
        for (auto* img : windows->ResultWindow.Get()->GetComponentsInChildren<engine::Image>()) {
            const engine::Object& o = img->gameObject();
            // The panel's own pictures may lie under its count, and a disabled image draws
            // nothing, so neither is counted.
            if (IsUnder(&o, windows->Chalendg.Get()) || !img->enabled()) continue;
            const engine::Rect r = engine::UILayout::ScreenBounds(o);
            // Two boxes overlap when each starts before the other ends, on both axes. The
            // comparisons are strict, so boxes that merely touch do not count: one ending at x =
            // 200 and one starting there fail 200 < 200.
            if (r.x < box.xMax() && box.x < r.xMax() && r.y < box.yMax() && box.y < r.yMax()) under.push_back(o.name());
        }
        if (challenge) EXPECT_TRUE(under.empty()) << testing::PrintToString(under);
        else EXPECT_TRUE(Active(windows->MarkSlots));
    }
}

}  // namespace
