// The booster offer before the countdown of a level lost last time: when it
// opens, that every way it closes starts the countdown once, from the
// briefing only, and that its video and its close decide it once between them.
#include "race/windows/CanvasWindows.h"

#include "engine/net/Http.h"
#include "engine/scene/Object.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using grumbold::CanvasWindows;
using race_test::RaceWorld;
using Lines = std::vector<std::string>;
using VideoAdType = grumbold::InterfaceModel::VideoAdType;

/// Level 1-1 with a store that says how the last attempt went, before the
/// briefing step has run.
struct Launch {
    RaceWorld w;
    // The store, the network and the challenge flag are all set before the first frame runs,
    // because the offer is decided from them during the briefing.
    Launch(const char* lost, bool network, bool challenge = false) {
        // The value lists lost levels as location_level, separated by bars: "2_3|1_1" says that
        // both 2-3 and 1-1 were lost.
        w.store.SetString("LEVEL_LOSE", lost);
        auto* http = w.world.GetSubsystem<engine::Http>();
        if (!http) http = w.world.AddSubsystem<engine::Http>();
        http->SetReachable(network);
        ProgressManager::instance().settings().chalengesStart = challenge;
        // Enough frames for the briefing step to run, so the tests can expect an offer right after
        // construction.
        w.Frames(10);
    }
    CanvasWindows& windows() { return *CanvasWindows::instance(); }
    // An animator that is not there counts as no offer, so this can be asked at any moment of the
    // race.
    bool OfferUp() {
        auto* a = windows().watchAdBoosterAnimator.Get();
        return a && a->gameObject().activeInHierarchy();
    }
    gameState State() { return GameManager::existing()->currentState; }
    float Rockets() { return w.race().carController.Get()->WeaponModule->barrel().Value; }
};

TEST(BoosterOffer, OpensForALevelLostLastTimeWhenTheVideoCanBeReached) {
    // The row "1_10|11_1" holds the text 1_1 twice, at the start of 1_10 and at the end of 11_1,
    // though level 1-1 is not listed. It fails if the list is searched as plain text and not entry
    // by entry.
    const struct {
        const char* name;
        const char* lost;
        bool network, challenge, offered;
    } kCases[] = {
        {"lost, online", "2_3|1_1", true, false, true},
        {"lost, offline", "1_1", false, false, false},
        {"another level lost", "1_10|11_1", true, false, false},
        {"nothing lost", "", true, false, false},
        {"lost, in a challenge", "1_1", true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Launch l(c.lost, c.network, c.challenge);
        l.w.Seconds(2);
        EXPECT_EQ(l.OfferUp(), c.offered);
        EXPECT_EQ(l.w.Lines("booster"), c.offered ? Lines{"offered"} : Lines{});
        // Checked both ways: with an offer the race is still in the briefing after two seconds,
        // without one it must have moved on.
        EXPECT_EQ(l.State() == gameState::ToDoList, c.offered) << "the countdown waits for the offer";
    }
}

// One way to close the offer, with the word the trace must give as its outcome and what the close
// may change: the rockets in hand and the record that the booster video was used.
struct CloseCase {
    const char* name;
    std::function<void(Launch&)> close;
    const char* outcome;
    bool rocketsAdded;
    bool boosterVideoUsed;
};

TEST(BoosterOffer, EveryCloseStartsTheCountdownOnce) {
    const CloseCase kCases[] = {
        {"the close button", [](Launch& l) { l.windows().BoosterClose.Get()->onClick.Invoke(); }, "declined", false,
         false},
        {"a watched video",
         [](Launch& l) {
             // The answer is given by hand, with no video played: pVideoAd is set as if the
             // booster's video had been asked for, then the result is passed in.
             l.w.hud().pVideoAd = VideoAdType::Booster;
             l.windows().AddBoosterInSeconds(true);
         },
         "taken", true, true},
        {"a video not watched",
         [](Launch& l) {
             l.w.hud().pVideoAd = VideoAdType::Booster;
             l.windows().AddBoosterInSeconds(false);
             // An unwatched video declines the offer but leaves pVideoAd as it was.
             EXPECT_EQ(l.w.hud().pVideoAd, VideoAdType::Booster);
         },
         "declined", false, false},
        {"the back key in the briefing", [](Launch& l) { l.w.hud().OnButtonStartClick(); }, "declined", false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Launch l("1_1", true);
        ASSERT_TRUE(l.OfferUp());
        // Read once the offer is up and before it closes, so the comparison below sees just what
        // the close adds.
        const float before = l.Rockets();
        c.close(l);
        l.w.Seconds(1);
        EXPECT_FALSE(l.OfferUp());
        EXPECT_EQ(l.w.Lines("booster"), (Lines{"offered", c.outcome}));
        EXPECT_EQ(l.Rockets() > before, c.rocketsAdded);
        EXPECT_EQ(ProgressManager::instance().game().useBoosterVideo, c.boosterVideoUsed);
        ASSERT_TRUE(l.w.RunUntilState(gameState::Race, 6));
        // A late answer after the race has begun starts nothing more.
        l.windows().AddBoosterInSeconds(true);
        l.windows().HideBoosterWindow();
        l.w.Seconds(4);
        EXPECT_EQ(l.w.Lines("countdown"), (Lines{"3", "2", "1", "go"}));
        EXPECT_EQ(l.State(), gameState::Race);
    }
}

// One thing that happens while the video runs, with the single outcome expected after the video
// has answered.
struct RaceCase {
    const char* name;
    std::function<void(Launch&)> meanwhile;  ///< while the video runs
    const char* outcome;
    bool rocketsAdded;
};

// The video runs for a while over the offer; what else reaches the offer
// meanwhile must not give it a second outcome when the video answers.
TEST(BoosterOffer, ItsVideoAndItsCloseDecideItOnce) {
    // The close button and a second press on the video change nothing while the video runs, so its
    // answer still decides. A countdown begun by other means closes the offer first, and the
    // video's later answer then adds no rockets.
    const RaceCase kCases[] = {
        {"nothing", [](Launch&) {}, "taken", true},
        {"the close button", [](Launch& l) { l.windows().BoosterClose.Get()->onClick.Invoke(); }, "taken", true},
        {"the video button again", [](Launch& l) { l.windows().BoosterVideo.Get()->onClick.Invoke(); }, "taken",
         true},
        {"the countdown begun by other means", [](Launch& l) { l.w.hud().OnButtonStartClick(); }, "declined", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Launch l("1_1", true);
        ASSERT_TRUE(l.OfferUp());
        const float before = l.Rockets();
        l.windows().BoosterVideo.Get()->onClick.Invoke();
        // One frame lets the press take effect, so what follows arrives while the video is running
        // and not together with the press.
        l.w.Frames(1);
        c.meanwhile(l);
        l.w.Seconds(3);
        EXPECT_EQ(l.w.Lines("booster"), (Lines{"offered", c.outcome}));
        EXPECT_EQ(l.Rockets() > before, c.rocketsAdded);
        EXPECT_FALSE(l.OfferUp());
        ASSERT_TRUE(l.w.RunUntilState(gameState::Race, 6));
        EXPECT_EQ(l.w.Lines("countdown").front(), "3");
    }
}

TEST(BoosterOffer, AnOfferOnItsWayOutPlaysNoVideo) {
    Launch l("1_1", true);
    ASSERT_TRUE(l.OfferUp());
    l.windows().BoosterClose.Get()->onClick.Invoke();
    // Just two frames after the close, so the offer is still on its way out when the video is
    // asked for.
    l.w.Frames(2);
    // Called directly and not through the button, so the refusal has to come from the method
    // itself, whatever state the button is in.
    l.windows().ShowBoosterVideo();
    l.w.Seconds(3);
    EXPECT_EQ(l.w.Lines("booster"), (Lines{"offered", "declined"}));
    // pVideoAd still at Default shows that no request was made at all, which the trace of outcomes
    // alone would not tell.
    EXPECT_EQ(l.w.hud().pVideoAd, VideoAdType::Default) << "a video was asked for";
}

}  // namespace
