// The revive offer after a first death, in a race of its own: the countdown
// text, its clock (running, under the pause window, with time stopped), and
// every road out of the window ending in one revive or one final death.
#include "race/windows/ReviveControllerForUI.h"

#include "engine/scene/Object.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/PlatformSdks.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using grumbold::ReviveControllerForUI;
using race_test::RaceWorld;
using Lines = std::vector<std::string>;

// Checks the revive offer from its two pure helpers, the timer text and the countdown step, up to
// whole races. FirstDeath starts a race; a test then calls Die, which opens the window, and acts
// on it through Tap, the pause window or plain waiting. Results are read from the race's trace
// lines: a death is first and then perhaps final, a revive is offered and then taken or declined.
// Comparing the full lists is what shows that no road out of the window ends the race twice.
TEST(ReviveTimer, ShowsWholeSecondsAndHundredths) {
    const struct {
        float remaining;
        const char* text;
    } kCases[] = {
        {5, "00:05:00"},           {5 - 1 / 60.0f, "00:04:98"}, {2.5f, "00:02:50"}, {1.999f, "00:01:99"},
        {0.05f, "00:00:05"},       {0, "00:00:00"},             {-0.3f, "00:00:00"},
    };
    // Hundredths are cut, not rounded: 1.999 reads 00:01:99, where rounding would jump to
    // 00:02:00. A remainder below zero reads as zero.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(grumbold::ReviveTimerText(c.remaining), c.text);
    }
}

// The step is normally the scaled frame time, so slow motion at 0.5 also slows the countdown. At
// scale 0 the pause flag decides: under the pause window the step is 0, otherwise the unscaled
// time is used, because an offer that stood still with no pause to lift would never end.
TEST(ReviveTimer, RunsOnGameTimeButNeverStandsStillWithNoPauseToLift) {
    const struct {
        const char* name;
        double scaled, unscaled, scale;
        bool paused;
        float step;
    } kCases[] = {
        {"racing", 1 / 60.0, 1 / 60.0, 1, false, 1 / 60.0f},
        {"slow motion", 0.5 / 60, 1 / 60.0, 0.5, false, 0.5f / 60},
        {"under the pause window", 0, 1 / 60.0, 0, true, 0},
        {"time stopped by something else", 0, 1 / 60.0, 0, false, 1 / 60.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(grumbold::ReviveCountdownStep(c.scaled, c.unscaled, c.scale, c.paused), c.step);
    }
}

/// A race whose player has just died for the first time.
struct FirstDeath {
    RaceWorld w;
    // Only brings the race to one second after its start; the death itself comes with Die(). The
    // check is an EXPECT because the fatal ASSERT macros return from the function and cannot be
    // used in a constructor.
    FirstDeath() {
        EXPECT_TRUE(w.RunUntilStarted());
        w.Seconds(1);
    }
    grumbold::Car2DController& car() { return *w.race().carController.Get(); }
    // Dereferences the instance without a null check, so it is called only after Die() has opened
    // the offer.
    ReviveControllerForUI& offer() { return *ReviveControllerForUI::existing(); }
    void Die() {
        // The damage is far beyond any health the car has, and the one frame lets the race react
        // before a test looks.
        car().HealthModule->ChangeHealth(-1e6f);
        w.Frames(1);
    }
    bool WindowUp() { return offer().Window.Get()->activeInHierarchy(); }
    std::string TimerText() { return offer().Text_timer.Get()->text; }
    // Fires the click event directly, with no pointer involved, so it also reaches the button of a
    // window that has already closed.
    void Tap(const engine::Handle<engine::Button>& b) { b.Get()->onClick.Invoke(); }
    /// The ads service on real ids with a video loaded.
    sdk::AdsStandIn& Ads() {
        Ornis::src::AdsManager::Instance();
        auto& ads = sdk::PlatformSdks::Current()->ads();
        // The load answers only after a number of frames, so the wait is derived from the
        // service's own setting.
        w.Frames(2 + ads.settings().answerFrames);
        return ads;
    }
};

TEST(ReviveWindow, OpensOnTheFirstDeathAndRunsOutIntoAFinalDeath) {
    FirstDeath d;
    d.Die();
    ASSERT_NE(ReviveControllerForUI::existing(), nullptr);
    EXPECT_TRUE(d.WindowUp());
    EXPECT_FALSE(d.car().gameObject().activeSelf()) << "the car is hidden, not broken";
    EXPECT_EQ(d.w.Lines("death"), Lines{"first"});
    EXPECT_EQ(d.w.Lines("revive"), Lines{"offered"});

    // Two of the five seconds are gone and a frame more, so the text is just under three seconds
    // and the fill is 3 / 5 = 0.6.
    d.w.Seconds(2);
    EXPECT_EQ(d.TimerText().substr(0, 6), "00:02:");
    EXPECT_NEAR(d.offer().Fill.Get()->fillAmount, 0.6, 0.01);
    EXPECT_EQ(d.w.Lines("death"), Lines{"first"});

    // 2 + 3.1 seconds is just past the limit of five.
    d.w.Seconds(3.1);
    EXPECT_EQ(d.w.Lines("death"), (Lines{"first", "final"}));
    EXPECT_EQ(d.w.Lines("revive"), (Lines{"offered", "declined"}));
    EXPECT_FALSE(d.WindowUp());
    d.w.Seconds(1.5);
    EXPECT_EQ(d.w.Lines("result"), Lines{"lose"});
}

TEST(ReviveWindow, ThePauseWindowHaltsTheCountdownAndTheResumeGoesOn) {
    FirstDeath d;
    d.Die();
    d.w.Seconds(1);
    d.w.hud().OnButtonPauseClick();
    d.w.Frames(1);
    const std::string halted = d.TimerText();
    // Four times the length of the whole offer: a countdown that still ran would have ended here.
    d.w.Seconds(20);
    EXPECT_EQ(d.TimerText(), halted);
    EXPECT_FALSE(d.WindowUp()) << "out of the pause window's way";
    EXPECT_EQ(d.w.Lines("death"), Lines{"first"});

    d.w.hud().OnButtonResumeClick();
    d.w.Frames(2);
    EXPECT_TRUE(d.WindowUp());
    // With the second before the pause this makes about 4.5 of the five seconds; the further 0.7
    // then crosses the end.
    d.w.Seconds(3.5);
    EXPECT_EQ(d.w.Lines("death"), Lines{"first"}) << "about half a second is left";
    EXPECT_EQ(d.TimerText().substr(0, 6), "00:00:");
    d.w.Seconds(0.7);
    EXPECT_EQ(d.w.Lines("death"), (Lines{"first", "final"}));
}

TEST(ReviveWindow, TimeStoppedWithoutThePauseWindowStillEndsTheOffer) {
    FirstDeath d;
    d.Die();
    d.w.world.time().timeScale = 0;  // as a tutorial step does, say
    d.w.Seconds(5.2);
    EXPECT_EQ(d.w.Lines("death"), (Lines{"first", "final"}));
    EXPECT_FALSE(d.WindowUp());
}

TEST(ReviveWindow, TheCloseButtonEndsTheRaceOnceHoweverOftenItIsTapped) {
    FirstDeath d;
    d.Die();
    d.w.Seconds(1);
    d.Tap(d.offer()._close);
    d.Tap(d.offer()._close);
    // The video button is tapped after the close button, and must not turn the declined offer into
    // a revive. The six seconds that follow outlast the countdown, which must not add a second
    // final death.
    d.Tap(d.offer()._video);
    d.w.Seconds(6);
    EXPECT_EQ(d.w.Lines("death"), (Lines{"first", "final"}));
    EXPECT_EQ(d.w.Lines("revive"), (Lines{"offered", "declined"}));
    EXPECT_EQ(d.w.Lines("result"), Lines{"lose"});
}

TEST(ReviveWindow, AWatchedVideoBringsTheCarBackAtHalfHealthAndItCanDieAgain) {
    FirstDeath d;
    // Called before Die(), so that the frames spent on loading do not use up the countdown.
    d.Ads();
    d.Die();
    d.Tap(d.offer()._video);
    EXPECT_FALSE(d.WindowUp());
    d.w.Seconds(1.5);
    EXPECT_EQ(d.w.Lines("revive"), (Lines{"offered", "taken"}));
    ASSERT_TRUE(d.car().gameObject().activeSelf());
    auto& health = *d.car().HealthModule;
    EXPECT_FLOAT_EQ(health.Value, 0.5f * d.car().maxHp);
    d.w.Seconds(6);
    EXPECT_EQ(d.w.Lines("death"), Lines{"first"}) << "no countdown is left running";
    EXPECT_TRUE(d.w.Lines("result").empty());

    // The second death goes straight to final, with no new offer in the trace.
    d.Die();
    d.w.Seconds(2.5);
    EXPECT_EQ(d.w.Lines("death"), (Lines{"first", "final"}));
    EXPECT_EQ(d.w.Lines("revive"), (Lines{"offered", "taken"})) << "one revive per race";
    EXPECT_EQ(d.w.Lines("result"), Lines{"lose"});
}

struct VideoCase {
    const char* name;
    std::function<void(FirstDeath&, sdk::AdsStandIn&)> set;
};

TEST(ReviveWindow, EveryVideoThatDoesNotPayEndsInOneFinalDeath) {
    const VideoCase kCases[] = {
        {"the video fails to show", [](FirstDeath&, sdk::AdsStandIn& a) { a.settings().videoOutcome = sdk::ShowOutcome::FailToShow; }},
        {"the video is closed early", [](FirstDeath&, sdk::AdsStandIn& a) { a.settings().videoOutcome = sdk::ShowOutcome::EarlyClose; }},
        {"no video is loaded",
         [](FirstDeath& d, sdk::AdsStandIn& a) {
             // The loaded one is used up and the next load finds none.
             a.settings().videoFill = false;
             // The two seconds run with the offer already open, so they have to stay well below
             // its five.
             Ornis::src::AdsManager::Instance()->ShowVideoRewared(nullptr);
             d.w.Seconds(2);
         }},
        {"the video never answers",
         [](FirstDeath& d, sdk::AdsStandIn& a) {
             // The video would run for 2^30 frames, so only the answer limit can end the wait.
             // That limit of 3 seconds must stay below the 4 seconds the test runs after the tap.
             a.settings().showFrames = 1 << 30;
             d.offer().VideoAnswerLimit = 3;
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FirstDeath d;
        auto& ads = d.Ads();
        d.Die();
        // Set after the first video has loaded and the offer exists, but before the tap that shows
        // the video.
        c.set(d, ads);
        d.Tap(d.offer()._video);
        d.w.Seconds(4);
        EXPECT_EQ(d.w.Lines("revive"), (Lines{"offered", "declined"}));
        EXPECT_EQ(d.w.Lines("death"), (Lines{"first", "final"}));
        EXPECT_FALSE(d.car().gameObject().activeSelf());
        d.w.Seconds(2);
        EXPECT_EQ(d.w.Lines("result"), Lines{"lose"});
    }
}

}  // namespace
