// The map's coin and fuel video buttons on the gallery: the counters and the
// wait after a number of videos on the game's clock, what a video pays, and
// a failed video.
#include "core/progress/ProgressDates.h"
#include "core/time/DeviceClock.h"
#include "menus/framework/dialogs/GalleryConnectionFailed.h"
#include "menus/gallery/ConfigFormap.h"
#include "menus/gallery/map/ForMapBtnVideo.h"
#include "menus/gallery/VideoRewards.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/menus/gallery/GalleryFixture.h"

#include <cmath>

namespace {

using VideoRewards::Kind;

// Exercises the two video buttons against the profile's counters and time stamps. A Kind picks the
// coin or the fuel side, and the helpers map it to that side's counter, stamp, button and label,
// so one test body can serve both. Open() loads the gallery and finds the buttons, so Button(),
// Label() and Shows() work only after it. Tests that watch a video call VideosReady() first, then
// tap and step frames until the outcome has reached the profile.
struct MapVideos : menus_test::GalleryTest {
    ForMapBtnVideo* buttons = nullptr;
    ConfigFormap::Currency tuning;

    void SetUp() override {
        MenusTest::SetUp();
        tuning = ConfigFormap::instance().currency;
    }
    void Open() {
        OpenGallery();
        buttons = world->FindObjectOfType<ForMapBtnVideo>(true);
        ASSERT_NE(buttons, nullptr);
    }
    /// Stamps the kind's last video `age` whole seconds before the clock's current second.
    void LastVideo(Kind kind, double age) {
        // The clock's fraction of a second is dropped before the age is subtracted, so slightly
        // more than age has passed when the button looks. That is why a stamp of age 0 shows
        // "09:59" and not "10:00".
        auto& s = pm().settings();
        (kind == Kind::Coins ? s.timerForRuby : s.timerForFuel) =
            VideoRewards::StampText(std::floor(grumbold::DeviceNowUnix()) - age);
    }
    // Returns a reference, so tests use it both to set the count and to read it.
    int& Counter(Kind kind) {
        auto& s = pm().settings();
        return kind == Kind::Coins ? s.CollReclamForRuby : s.CollReclamForFuel;
    }
    engine::Button* Button(Kind kind) {
        return (kind == Kind::Coins ? buttons->_btnFirstVideoCoin : buttons->_btnFirstVideoFuel).Get();
    }
    engine::Text* Label(Kind kind) {
        return (kind == Kind::Coins ? buttons->_textNextVideoCoin : buttons->_textNextVideoFuel).Get();
    }
    std::string Shows(Kind kind) { return Label(kind)->displayedText(); }
    // The ads manager is brought up first. The frames stepped at the end cover the service's
    // answer delay, with two to spare, so a video is there before the first tap.
    void VideosReady(sdk::ShowOutcome outcome = sdk::ShowOutcome::Complete) {
        Ornis::src::AdsManager::Instance();
        auto& ads = sdk::PlatformSdks::Current()->ads();
        ads.settings().videoFill = true;
        ads.settings().videoOutcome = outcome;
        Frames(2 + ads.settings().answerFrames);
    }
};

// The shipped tuning: 3 videos of a kind, then 600 s (coins) or 900 s (fuel).
struct WaitCase {
    const char* name;
    Kind kind;
    int counter;
    // A negative age puts the stamp ahead of the clock, as after the clock is set back. The last
    // row expects the full "10:00" for it, not a wait of a day and ten minutes.
    double age;  // seconds since that kind's last video
    bool interactable;
    std::string shows;
    // The count stays at 3 while the wait runs and drops to 0 once it is over; a count still below
    // the limit is left alone.
    int counterAfter;
};
const WaitCase kWaits[] = {
    {"two coin videos: no wait", Kind::Coins, 2, 5, true, "WATCH VIDEO", 2},
    {"the third coin video just now", Kind::Coins, 3, 0, false, "09:59", 3},
    {"half the coin wait", Kind::Coins, 3, 300, false, "04:59", 3},
    {"the coin wait's last second", Kind::Coins, 3, 599, false, "00:00", 3},
    {"the coin wait is over", Kind::Coins, 3, 601, true, "WATCH VIDEO", 0},
    {"the fuel wait is longer", Kind::Fuel, 3, 601, false, "04:58", 3},
    {"the fuel wait is over", Kind::Fuel, 3, 901, true, "WATCH VIDEO", 0},
    {"a day-old stamp with too many videos", Kind::Fuel, 5, 86400, true, "WATCH VIDEO", 0},
    {"the clock set back a day: the wait starts again", Kind::Coins, 3, -86400, false, "10:00", 3},
};

TEST_F(MapVideos, EachButtonWaitsAfterItsNumberOfVideos) {
    // The table's labels are worked out from these four values: fuel at age 601 has just under 299
    // of its 900 seconds left and shows "04:58". If the tuning changes, the test stops here
    // instead of failing row by row.
    ASSERT_EQ(tuning.CollReclamToTimerCoin, 3);
    ASSERT_EQ(tuning.TimeCoinInSeconds, 600);
    ASSERT_EQ(tuning.CollReclamToTimerFuel, 3);
    ASSERT_EQ(tuning.TimeFuelInSeconds, 900);
    pm().game().isInfinite = false;
    Open();
    for (const auto& c : kWaits) {
        SCOPED_TRACE(c.name);
        // Both kinds are cleared for each row, so a count or a disabled button from the row before
        // cannot leak in.
        for (Kind k : {Kind::Coins, Kind::Fuel}) {
            Counter(k) = 0;
            Button(k)->interactable = true;
        }
        Counter(c.kind) = c.counter;
        LastVideo(c.kind, c.age);
        // A wait seen before keeps the button off until its end.
        Button(c.kind)->interactable = c.counter < 3;
        Frames(1);
        EXPECT_EQ(Button(c.kind)->interactable, c.interactable);
        EXPECT_EQ(Shows(c.kind), c.shows);
        EXPECT_EQ(Counter(c.kind), c.counterAfter);
        const Kind other = c.kind == Kind::Coins ? Kind::Fuel : Kind::Coins;
        EXPECT_TRUE(Button(other)->interactable) << "the other kind keeps its own count";
        EXPECT_EQ(Shows(other), "WATCH VIDEO");
    }
}

TEST_F(MapVideos, TheCountdownRunsDownWithTheClockAndEndsTheWait) {
    Open();
    Counter(Kind::Coins) = 3;
    LastVideo(Kind::Coins, 0);
    Frames(1);
    EXPECT_EQ(Shows(Kind::Coins), "09:59");
    Seconds(60);
    EXPECT_EQ(Shows(Kind::Coins), "08:59");
    EXPECT_FALSE(Button(Kind::Coins)->interactable);
    // 60 and 540 seconds make up the whole 600, and the frame stepped before them carries the
    // clock just past the end.
    Seconds(540);
    EXPECT_TRUE(Button(Kind::Coins)->interactable) << Shows(Kind::Coins);
    EXPECT_EQ(Counter(Kind::Coins), 0);
}

TEST_F(MapVideos, AWatchedVideoPaysByTheTierCountsAndStartsTheWaitAtTheThird) {
    auto& game = pm().game();
    game.isInfinite = false;
    game.currency = 100;
    game.energy = 20;
    // The last-added date is set to now, and Reset() follows once the profile is written, so the
    // energy logic starts from these 20 units with no past time to make up for.
    game.lastAddedDate = ProgressDates::Format(grumbold::DeviceNow(), GameEnergyLogic::dddateFormat);
    GameEnergyLogic::Reset();
    for (int p : {1, 2, 5}) pm().levels().Pack(p).isOpen = true;  // tier 3
    VideosReady();
    Open();
    // With three packs open the coin reward is multiplied by 3, while the fuel reward below is
    // paid as tuned.
    EXPECT_EQ(buttons->_objNextVideoCoin->text, std::to_string(tuning.CollCoinZaREclamu * 3));
    EXPECT_EQ(buttons->_objNextVideoFuel->text, std::to_string(tuning.CollFuelZaREclamu));
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE("coin video " + std::to_string(video));
        ASSERT_TRUE(Button(Kind::Coins)->interactable);
        Tap(&Button(Kind::Coins)->gameObject());
        Frames(60);
        // The sum is counted from the starting 100, so a video that pays twice or not at all fails
        // on its own round.
        EXPECT_EQ(pm().game().currency, 100 + video * tuning.CollCoinZaREclamu * 3);
        EXPECT_EQ(Counter(Kind::Coins), video);
    }
    EXPECT_FALSE(Button(Kind::Coins)->interactable);
    // Only the minutes are compared, because some of the 60 frames pass after the video has been
    // paid and the seconds depend on how many.
    EXPECT_EQ(Shows(Kind::Coins).substr(0, 3), "09:");
    EXPECT_EQ(Counter(Kind::Fuel), 0);
    const auto stamp = ProgressDates::Parse(pm().settings().timerForRuby);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_NEAR(stamp->ToUnixSeconds(), grumbold::DeviceNowUnix(), 2);

    ASSERT_EQ(GameEnergyLogic::instance()->Energy(), 20);
    Tap(&Button(Kind::Fuel)->gameObject());
    Frames(60);
    EXPECT_EQ(GameEnergyLogic::instance()->Energy(), 20 + tuning.CollFuelZaREclamu);
    EXPECT_EQ(Counter(Kind::Fuel), 1);
}

// The gallery's windows as the map's buttons meet them: their failure panel.
struct GalleryWindows : engine::Component, IGalleryConnectionFailed {
    engine::Handle<engine::Object> panel;
    engine::Object* ConnectionFailedPanel() override { return panel.Get(); }
};

TEST_F(MapVideos, AVideoClosedEarlyPaysNothingAndShowsTheFailurePanel) {
    auto* windows = world->CreateObject("GalleryCanvasViewWindows")->AddComponent<GalleryWindows>();
    // Open() loads the gallery scene after this, and the load would otherwise destroy the object.
    // The panel is its child and survives with it.
    world->DontDestroyOnLoad(&windows->gameObject());
    auto* panel = world->CreateObject("fb_ConnectionFailed", &windows->gameObject());
    // The panel starts hidden, so finding it active at the end proves that the closed video showed
    // it.
    panel->SetActive(false);
    windows->panel = panel;
    pm().game().currency = 40;
    VideosReady(sdk::ShowOutcome::EarlyClose);
    Open();
    Tap(&Button(Kind::Coins)->gameObject());
    Frames(60);
    EXPECT_EQ(pm().game().currency, 40);
    EXPECT_EQ(Counter(Kind::Coins), 0);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(MapVideos, TheFuelButtonShowsOnlyWhileTheFuelIsLimited) {
    pm().game().isInfinite = true;
    Open();
    // The isInf object is the one shown while fuel is limited, so it is inactive when isInfinite
    // is true.
    EXPECT_FALSE(buttons->isInf->activeSelf());
    pm().game().isInfinite = false;
    // The gallery is not loaded again: one frame has to be enough for the button to follow the
    // flag.
    Frames(1);
    EXPECT_TRUE(buttons->isInf->activeSelf());
}

}  // namespace
