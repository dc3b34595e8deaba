// The advertising service over the ads stand-in: what every rewarded request
// is answered (fill, no fill, early close, failed show, overlapping requests),
// the "noads" preference, test ids, and that the service always exists.
#include "services/ads/AdsManager.h"

#include "core/game/ServiceWiring.h"
#include "core/progress/ProgressManager.h"

#include "ServicesFixture.h"

#include <algorithm>

namespace services_test {
namespace {

using Ornis::src::AdsManager;
using sdk::ShowOutcome;

// Keeps each answer in the order it came, so the size of got tells how often the callback ran and
// the elements tell what it said. Comparing got with a whole vector therefore checks both at once.
struct Answers {
    std::vector<bool> got;
    // The returned function holds a pointer to this object, not a copy of it, so the Answers has
    // to stay where it is until the request has been answered.
    std::function<void(bool)> Callback() {
        return [this](bool earned) { got.push_back(earned); };
    }
};

class AdsTest : public ServicesTest {
protected:
    sdk::AdsStandIn& Sdk() { return Sdks().ads(); }

    /// The game with the service on real ids, its SDK set up by `configure`,
    /// run until the first loads are answered.
    void StartAds(const std::function<void(sdk::AdsStandInSettings&)>& configure = {}) {
        // The order matters: the service must exist before ads is set, and configure has to run
        // before any frame, so that its fill settings are in place when the first loads are
        // answered.
        StartGame();
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        if (configure) configure(Sdk().settings());
        RunFrames(1 + Sdk().settings().answerFrames);
    }
    /// Long enough for any shown advertisement to end and the next to load.
    void RunPastTheShow() {
        // Covers an answer delay before and after the show, plus two spare frames. With
        // answerFrames 10 and showFrames 30 that would be 2 * 10 + 30 + 2 = 52 frames. The
        // settings are read at each call, so a test that changes them still waits long enough.
        auto& s = Sdk().settings();
        RunFrames(2 * s.answerFrames + s.showFrames + 2);
    }
    // Adds the comparison itself, 1 for a match and 0 otherwise. Tests that loop over cases expect
    // the same small count on each pass, so they rely on StartGame beginning with an empty event
    // list.
    int AnalyticsEvents(const std::string& action) {
        int n = 0;
        for (auto& e : Sdks().analytics().events()) n += (e.category == "ADS" && e.action == action);
        return n;
    }

    // Points at a component that belongs to the world. Every StartAds sets it anew, so hooks such
    // as payRewardedInterstitial have to be set after that call and again on each pass of a loop.
    AdsManager* ads = nullptr;
};

struct VideoCase {
    const char* name;
    bool fill;
    ShowOutcome outcome;
    bool expected;
    // True when the callback is expected to run inside ShowVideoRewared itself, before another
    // frame has passed.
    bool answeredAtOnce;
};

// The last row keeps the outcome Complete although nothing is loaded, so its false answer can only
// come from the missing video and not from the way a show ended.
const VideoCase kVideoCases[] = {
    {"watched to the end pays", true, ShowOutcome::Complete, true, false},
    {"closed before the end pays nothing", true, ShowOutcome::EarlyClose, false, false},
    {"a video that cannot be shown pays nothing", true, ShowOutcome::FailToShow, false, false},
    {"no video loaded answers false at once", false, ShowOutcome::Complete, false, true},
};

TEST_F(AdsTest, EveryRewardedRequestGetsExactlyOneAnswerTrueOnlyWhenEarned) {
    for (const auto& c : kVideoCases) {
        SCOPED_TRACE(c.name);
        StartAds([&](sdk::AdsStandInSettings& s) {
            s.videoFill = c.fill;
            s.videoOutcome = c.outcome;
        });
        Answers answers;
        ads->ShowVideoRewared(answers.Callback());
        // No frame has run since the request, so whatever is counted here was answered within the
        // call: one answer when no video is loaded, none when a show has just begun.
        EXPECT_EQ(answers.got.size(), c.answeredAtOnce ? 1u : 0u) << "answered inside the request";
        RunPastTheShow();
        // Fatal, because the next line reads got[0]. In the case without a video this also proves
        // that the frames run since then brought no second answer.
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_EQ(answers.got[0], c.expected);
        ASSERT_FALSE(Traced("ads").empty());
        EXPECT_EQ(Traced("ads").back(), std::string("ShowVideoRewared ") + (c.expected ? "true" : "false"));
        // The event follows the loaded video, not a successful show: the row with FailToShow has
        // fill set and still expects one event, while the row without fill expects none.
        EXPECT_EQ(AnalyticsEvents("Rewared"), c.fill ? 1 : 0);
    }
}

TEST_F(AdsTest, AnEarnedRewardDoesNotCarryOverToTheNextVideo) {
    StartAds();
    Answers first, second;
    ads->ShowVideoRewared(first.Callback());
    RunPastTheShow();
    ASSERT_TRUE(ads->IsRewardLoaded()) << "the next video loads after a close";
    // The second video is already loaded at this point, so the new outcome has to take effect at
    // the show. If the reward earned by the first video were still remembered, the second request
    // would be answered true despite the early close.
    Sdk().settings().videoOutcome = ShowOutcome::EarlyClose;
    ads->ShowVideoRewared(second.Callback());
    RunPastTheShow();
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_EQ(second.got, std::vector<bool>{false});
}

TEST_F(AdsTest, AVideoWhoseEndIsReportedTwiceIsAnsweredOnce) {
    // The SDK tells of the reward and the close a second time, after the
    // video has gone: the request, paid or not, is not answered again.
    for (ShowOutcome outcome : {ShowOutcome::Complete, ShowOutcome::EarlyClose}) {
        const bool earned = outcome == ShowOutcome::Complete;
        SCOPED_TRACE(earned ? "watched" : "closed early");
        StartAds([&](sdk::AdsStandInSettings& s) { s.videoOutcome = outcome; });
        int coins = 0;
        ads->ShowVideoRewared([&coins](bool paid) { coins += paid ? 50 : 0; });
        RunPastTheShow();
        ASSERT_EQ(coins, earned ? 50 : 0);
        // The coins alone could not reveal a repeated unpaid answer, since it adds 0. The number
        // of trace lines would grow for either kind of answer, so it is remembered here and
        // compared after the repeat.
        const auto answers = Traced("ads").size();
        Sdk().RepeatVideoEndForTests();
        RunFrames(2);
        EXPECT_EQ(coins, earned ? 50 : 0);
        EXPECT_EQ(Traced("ads").size(), answers) << "no second answer";
    }
}

TEST_F(AdsTest, ARewardReportedTwiceInOneShowIsPaidAndAnsweredOnce) {
    // The SDK tells of the reward twice before the advertisement closes.
    enum class Kind { Video, Interstitial };
    for (Kind kind : {Kind::Video, Kind::Interstitial}) {
        SCOPED_TRACE(kind == Kind::Video ? "rewarded video" : "rewarded interstitial");
        StartAds([](sdk::AdsStandInSettings& s) { s.rewardReports = 2; });
        int coins = 0;
        Answers answers;
        // The two kinds pay by different routes. For the video the caller adds 50 when the answer
        // is true; for the interstitial the service passes the amount to payRewardedInterstitial,
        // apart from the answer. A reward counted twice would give 100 in either case.
        if (kind == Kind::Video) {
            ads->ShowVideoRewared([&](bool paid) {
                coins += paid ? 50 : 0;
                answers.got.push_back(paid);
            });
        } else {
            ads->payRewardedInterstitial = [&](int paid) { coins += paid; };
            ads->ShowVideoInster(answers.Callback());
        }
        RunPastTheShow();
        EXPECT_EQ(coins, 50);
        EXPECT_EQ(answers.got, std::vector<bool>{true});
    }
}

TEST_F(AdsTest, ARequestWhileAVideoIsUpIsRefusedAndTheFirstKeepsItsAnswer) {
    StartAds();
    Answers first, second;
    ads->ShowVideoRewared(first.Callback());
    // The show has to last longer than these five frames, or the second request would no longer
    // meet a video that is still up.
    RunFrames(5);
    ads->ShowVideoRewared(second.Callback());
    EXPECT_EQ(second.got, std::vector<bool>{false});
    RunPastTheShow();
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_EQ(Sdk().CountCalls("Show RewardedVideo"), 1);
}

TEST_F(AdsTest, AfterAFailedLoadOrShowTheNextRequestStartsANewLoad) {
    StartAds([](sdk::AdsStandInSettings& s) { s.videoOutcome = ShowOutcome::FailToShow; });
    Answers failed, meanwhile, later;
    ads->ShowVideoRewared(failed.Callback());
    RunPastTheShow();
    EXPECT_EQ(failed.got, std::vector<bool>{false});
    EXPECT_FALSE(ads->IsRewardLoaded()) << "a failed show requests no load by itself";
    // Taken after the failed show, so the rise by one further down can only come from the next
    // request.
    const int loads = Sdk().CountCalls("Load RewardedVideo");

    Sdk().settings().videoOutcome = ShowOutcome::Complete;
    // With nothing loaded this request is answered false within the call, and as a side effect it
    // asks the SDK for a new video. That load serves the later request, not this one.
    ads->ShowVideoRewared(meanwhile.Callback());
    EXPECT_EQ(meanwhile.got, std::vector<bool>{false});
    EXPECT_EQ(Sdk().CountCalls("Load RewardedVideo"), loads + 1);
    RunPastTheShow();
    ads->ShowVideoRewared(later.Callback());
    RunPastTheShow();
    EXPECT_EQ(later.got, std::vector<bool>{true});
}

TEST_F(AdsTest, ARequestWithoutACallbackStillShowsTheVideo) {
    StartAds();
    ads->ShowVideoRewared(nullptr);
    RunPastTheShow();
    EXPECT_EQ(Sdk().CountCalls("Show RewardedVideo"), 1);
    // With no callback to record the result, the trace line is what shows that the reward was
    // still worked out.
    EXPECT_EQ(Traced("ads").back(), "ShowVideoRewared true");
}

TEST_F(AdsTest, OnTestIdsNothingIsShownAndRewardsAreGrantedAtOnce) {
    StartGame();
    // Added by hand with true, because the service that Instance() makes has isTestID false and
    // would run on real ids.
    ads = world->CreateObject("ads")->AddComponent<AdsManager>(true);
    RunFrames(5);
    EXPECT_EQ(ads->rewardID, sdk::AdsStandIn::kTestRewardedId);
    Answers answers;
    ads->ShowVideoRewared(answers.Callback());
    // Checked before another frame runs, so the reward is granted inside the request, without a
    // show.
    EXPECT_EQ(answers.got, std::vector<bool>{true});
    ads->ShowBanner();
    ads->ShowIntertitial();
    RunFrames(5);
    EXPECT_FALSE(Sdk().BannerOnScreen());
    EXPECT_EQ(Sdk().CountCalls("Show Interstitial") + Sdk().CountCalls("Show RewardedVideo"), 0);
    EXPECT_TRUE(Sdks().analytics().events().empty());
}

struct NoAdsCase {
    const char* name;
    int noads;
    bool banner;  // else the interstitial
    bool shown;
    const char* traced;
};

const NoAdsCase kNoAdsCases[] = {
    {"banner without the flag", 0, true, true, "ShowBanner shown"},
    {"banner with noads", 1, true, false, "ShowBanner noads"},
    {"interstitial without the flag", 0, false, true, "ShowIntertitial shown"},
    {"interstitial with noads", 1, false, false, "ShowIntertitial noads"},
};

TEST_F(AdsTest, TheNoAdsPreferenceSuppressesBannerAndInterstitial) {
    for (const auto& c : kNoAdsCases) {
        SCOPED_TRACE(c.name);
        StartAds();
        // Set after StartAds has already run the first loads, so the preference has to be looked
        // up when the banner or interstitial is asked for, not when it is loaded.
        prefs->SetInt("noads", c.noads);
        if (c.banner) ads->ShowBanner();
        else ads->ShowIntertitial();
        RunFrames(2);
        EXPECT_EQ(Traced("ads").back(), c.traced);
        if (c.banner) EXPECT_EQ(Sdk().BannerOnScreen(), c.shown);
        else EXPECT_EQ(Sdk().CountCalls("Show Interstitial"), c.shown ? 1 : 0);
        // The action names are compared letter by letter with what the service logs, so the
        // spelling has to stay in step with it. A suppressed advertisement logs no event.
        EXPECT_EQ(AnalyticsEvents(c.banner ? "Banner" : "Instersitial"), c.shown ? 1 : 0);

        Answers video;  // rewarded videos are not advertising the player opted out of
        ads->ShowVideoRewared(video.Callback());
        RunPastTheShow();
        EXPECT_EQ(video.got, std::vector<bool>{true});
    }
}

TEST_F(AdsTest, TheBannerIsHiddenUntilAskedAndHidesAgain) {
    StartAds();
    EXPECT_FALSE(Sdk().BannerOnScreen());
    ads->ShowBanner();
    EXPECT_TRUE(Sdk().BannerOnScreen());
    ads->HideBanner();
    EXPECT_FALSE(Sdk().BannerOnScreen());
    EXPECT_EQ(Traced("ads").back(), "HideBanner hidden");
}

TEST_F(AdsTest, ABannerAskedForBeforeTheFirstFrameShowsOnceLoaded) {
    StartGame();
    ads = AdsManager::Instance();
    // StartAds is not used here because it would run the first frames. The request comes before
    // the banner is loaded and has to be remembered until it is.
    ads->ShowBanner();
    RunFrames(1 + Sdk().settings().answerFrames);
    EXPECT_TRUE(Sdk().BannerOnScreen());
}

TEST_F(AdsTest, AnInterstitialIsShownOnlyWhenLoadedAndTheNextLoadsAfterItCloses) {
    StartAds([](sdk::AdsStandInSettings& s) { s.interstitialFill = false; });
    ads->ShowIntertitial();
    EXPECT_EQ(Traced("ads").back(), "ShowIntertitial not-loaded");
    RunPastTheShow();
    ads->ShowIntertitial();
    EXPECT_EQ(Traced("ads").back(), "ShowIntertitial not-loaded") << "a failed load is not retried";

    // A new game brings back settings under which the interstitial loads, so the second half
    // starts with one ready.
    StartAds();
    ads->ShowIntertitial();
    EXPECT_EQ(Traced("ads").back(), "ShowIntertitial shown");
    // Asked again in the same frame, before the first one can close and the next one load.
    ads->ShowIntertitial();
    EXPECT_EQ(Traced("ads").back(), "ShowIntertitial not-loaded") << "the shown one is used up";
    RunPastTheShow();
    ads->ShowIntertitial();
    EXPECT_EQ(Traced("ads").back(), "ShowIntertitial shown");
}

struct InterCase {
    const char* name;
    bool fill;
    ShowOutcome outcome;
    bool expected;
    int coinsPaid;
};

const InterCase kInterCases[] = {
    {"watched: one true answer and 50 coins", true, ShowOutcome::Complete, true, 50},
    {"closed early: false, nothing paid", true, ShowOutcome::EarlyClose, false, 0},
    {"failed to present: false", true, ShowOutcome::FailToShow, false, 0},
    {"none loaded: false at once", false, ShowOutcome::Complete, false, 0},
};

TEST_F(AdsTest, TheRewardedInterstitialAnswersOncePerShowAndPaysOnlyTheReward) {
    for (const auto& c : kInterCases) {
        SCOPED_TRACE(c.name);
        StartAds([&](sdk::AdsStandInSettings& s) {
            s.rewardedInterstitialFill = c.fill;
            s.rewardedInterstitialOutcome = c.outcome;
        });
        int paid = 0;
        ads->payRewardedInterstitial = [&](int coins) { paid += coins; };
        Answers answers;
        ads->ShowVideoInster(answers.Callback());
        RunPastTheShow();
        // Calls the ending by hand after the request has been answered. The comparison with a
        // one-element vector below would fail if this added another answer, also in the case where
        // nothing was loaded.
        ads->CbEndResult();  // a second answer may not come from here either
        EXPECT_EQ(answers.got, std::vector<bool>{c.expected});
        EXPECT_EQ(paid, c.coinsPaid);
        EXPECT_EQ(ads->IsVideoInsterLoaded(), c.fill) << "the next one loads after a show";
    }
}

TEST_F(AdsTest, EachShowOfTheRewardedInterstitialPaysOnce) {
    StartAds();
    // Payments are counted apart from the coins, so a show that paid its 50 coins in two parts
    // would be noticed as well. Two shows must give two payments and 100 coins.
    int paid = 0, payments = 0;
    ads->payRewardedInterstitial = [&](int coins) {
        paid += coins;
        ++payments;
    };
    Answers answers;
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(ads->IsVideoInsterLoaded());
        ads->ShowVideoInster(answers.Callback());
        RunPastTheShow();
        EXPECT_EQ(payments, show + 1);
    }
    EXPECT_EQ(paid, 100);
    EXPECT_EQ(answers.got, (std::vector<bool>{true, true}));
}

TEST_F(AdsTest, TheRewardedInterstitialsCoinsAreInTheStoreAtOnce) {
    StartAds();
    ProgressManager::Reset();
    ProgressManager::instance().game().currency = 30;
    // This test sets no payment hook of its own: the reward reaches the progress record through
    // this wiring. Starting from 30 coins, one watched show gives 30 + 50 = 80.
    WireServicesToProgress();
    ads->ShowVideoInster(nullptr);
    RunPastTheShow();
    EXPECT_EQ(ProgressManager::instance().game().currency, 80);
    engine::Prefs::Install(prefs.get());  // the record read again from the store, as the next start does
    EXPECT_EQ(ProgressManager::instance().game().currency, 80);
    // The progress is shared through a static instance, so the 80 coins are dropped here rather
    // than left for the next test.
    ProgressManager::Reset();
}

TEST_F(AdsTest, TheServiceAlwaysExistsAndALaterCopyRemovesItself) {
    StartGame();
    world->scenes().Register("Menu", [](engine::World& w) {
        w.CreateObject("menu ads")->AddComponent<AdsManager>(false);
    });
    AdsManager* first = AdsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), AdsManager::kObjectName);
    EXPECT_FALSE(first->isTestID);

    world->scenes().LoadScene("Menu");
    RunFrames(1 + Sdk().settings().answerFrames);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(world->FindObjectsOfType<AdsManager>().size(), 1u);
    // The object that carried the later copy has to go too, not just its component.
    EXPECT_EQ(world->Find("menu ads"), nullptr);

    // A video answered after the scene change still reaches its caller.
    Answers answers;
    first->ShowVideoRewared(answers.Callback());
    // The scene is loaded while the video is still up, which also brings in another copy of the
    // service. The pending callback must survive both.
    world->scenes().LoadScene("Menu");
    RunPastTheShow();
    EXPECT_EQ(answers.got, std::vector<bool>{true});
}

}  // namespace
}  // namespace services_test
