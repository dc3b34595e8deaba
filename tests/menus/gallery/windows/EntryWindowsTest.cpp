// The windows the gallery opens by itself on entry (the wheel with a free
// spin due, the tournament's news, the rating prompt after a first win, the
// daily bonus) come one at a time: a window due while another is open waits
// until the player has closed that one, so none is drawn over another.
#include "core/config/PriceConfig.h"
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "menus/framework/rateus/RateUs.h"
#include "menus/framework/rateus/RateUsDoubleWindow.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/rewards/dailybonus/DailyBonus.h"
#include "menus/rewards/dailybonus/DailyBonusCanvasModel.h"
#include "menus/rewards/fortune/Fortune.h"
#include "tests/menus/gallery/GalleryFixture.h"

#include <functional>

namespace menus_test {
namespace {

// Sets up reasons for several gallery windows to open on the same entry and checks that they
// appear in turn. The helpers that end in Due write profile, preference or static state, and must
// run before OpenGallery, since the windows are decided on entry. After that the tests let time
// pass, look at what is showing, close it and look again. The first test pairs the daily bonus
// with three other windows; the second pairs the wheel with the tournament's news and reads the
// order from the window log.
struct EntryWindows : GalleryTest {
    void TearDown() override {
        // This flag is static and outlives the world, so it is cleared here to keep the rating
        // prompt out of later tests.
        RateUs::previousSuccessLevelAndFirstWin = false;
        GalleryTest::TearDown();
    }
    GalleryCanvasViewWindows& W() { return *world->FindObjectOfType<GalleryCanvasViewWindows>(true); }
    // Puts the last collection 86400 + 60 seconds back, a day and a minute, so the bonus is past
    // the one-day mark by a margin that small delays in the test cannot use up.
    void BonusDue() {
        DailyBonus::lastCollectedDB(engine::DateTime::FromUnixSeconds(grumbold::DeviceNowUnix() - 86400 - 60));
        prefs.SetInt(DailyBonus::keyDaysRunning, 2);
    }
    // Dates the last free spin one whole waiting time plus 60 seconds ago. The wait comes from the
    // price configuration, so the helper still holds if that value is changed.
    void FreeSpinDue() {
        const double taken = grumbold::DeviceNowUnix() - PriceConfig::instance().timers.freeFortune - 60;
        prefs.SetString("fortuneLastFreeSpin",
                        ProgressDates::Format(engine::DateTime::FromUnixSeconds(taken), "yyyy.dd.MM HH:mm:ss"));
    }
    // Completes pack 2 up to level 3 and opens level 4, the state a player reaches by winning
    // level 3, and clears the flag that says the news was already shown.
    void TournamentNewsDue() {
        for (int l = 1; l <= 3; ++l) Set(2, l, true, true);
        Set(2, 4, true, false);
        pm().game().turnireShowed = false;
    }
    // A bonus model that does not exist counts as not shown, so this can be asked before the bonus
    // has ever been created.
    bool BonusShown() {
        auto* bonus = DailyBonusCanvasModel::Find();
        return bonus && bonus->canvas->activeInHierarchy();
    }
    // Needs the wheel to exist, as the instance is used without a check.
    void CloseWheel() { Tap(&Fortune::instance()->btnClose->gameObject()); }
    void CloseTournamentNews() { Tap(&W().TurnireOpenedClose->gameObject()); }
};

TEST_F(EntryWindows, TheDailyBonusWaitsForTheWindowOpenBeforeIt) {
    struct Case {
        const char* name;
        std::function<void(EntryWindows&)> due;
        std::function<bool(EntryWindows&)> shown;
        std::function<void(EntryWindows&)> close;
    };
    // Each row says how to make its window due, how to tell that it is showing and how to close
    // it, so the loop below can treat all three alike.
    const Case cases[] = {
        {"the wheel, a free spin due", [](EntryWindows& t) { t.FreeSpinDue(); },
         [](EntryWindows&) { return Fortune::instance() && Fortune::instance()->gameObject().activeInHierarchy(); },
         [](EntryWindows& t) { t.CloseWheel(); }},
        {"the tournament's news", [](EntryWindows& t) { t.TournamentNewsDue(); },
         [](EntryWindows& t) { return Shown(t.W().TurnireOpenedWindow); },
         [](EntryWindows& t) { t.CloseTournamentNews(); }},
        {"the rating prompt after a first win", [](EntryWindows&) { RateUs::previousSuccessLevelAndFirstWin = true; },
         [](EntryWindows& t) { return !t.world->FindObjectsOfType<RateUsDoubleWindow>().empty(); },
         [](EntryWindows& t) {
             // Closes every prompt found, because the row counts as shown while even one is left.
             for (auto* w : t.world->FindObjectsOfType<RateUsDoubleWindow>()) w->Close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a new world, a reset progress and empty preferences. The wipe must
        // come before the due helpers, or it would erase what they have just written.
        StartWorld();
        ProgressManager::Reset();
        prefs.DeleteAll();
        BonusDue();
        c.due(*this);
        OpenGallery();
        Seconds(1);
        // Stops here if the window is missing, since the close step may use objects that exist
        // only once it has opened.
        ASSERT_TRUE(c.shown(*this)) << "the first window did not open";
        EXPECT_FALSE(BonusShown()) << "the bonus opened over it";
        c.close(*this);
        // Leaves time for the first window to go and for the waiting bonus to come up.
        Seconds(1.5);
        EXPECT_FALSE(c.shown(*this));
        EXPECT_TRUE(BonusShown()) << "the bonus did not follow once the first window closed";
    }
}

TEST_F(EntryWindows, TheTournamentsNewsWaitsForTheWheel) {
    FreeSpinDue();
    TournamentNewsDue();
    // Take hands over the entries logged so far and empties the log, so the next call lists just
    // what this entry opens.
    Take("window");
    OpenGallery();
    Seconds(1);
    EXPECT_EQ(Take("window"), std::vector<std::string>{"Fortune open"});
    CloseWheel();
    Seconds(1.5);
    // The list is compared whole and in order: the news must come after the wheel's close, and
    // nothing else may open in between.
    EXPECT_EQ(Take("window"), (std::vector<std::string>{"Fortune close", "TurnireOpenedWindow open"}));
    EXPECT_EQ(pm().levels().activePack, 5) << "the tournament opened on entry all the same";
}

}  // namespace
}  // namespace menus_test
