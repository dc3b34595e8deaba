#pragma once
#include "services/sdk/CallLog.h"
#include "services/sdk/MainLoopQueue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

enum class AdKind { Banner, Interstitial, RewardedVideo, RewardedInterstitial };
const char* AdKindName(AdKind kind);

/// How a shown full-screen advertisement ends.
enum class ShowOutcome {
    Complete,    ///< watched to the end (a rewarded one pays)
    EarlyClose,  ///< closed by the player before the end (no reward)
    FailToShow,  ///< the SDK cannot show it
};

/// The stand-in's fill and failures: "ads_standin.json" (see LoadStandInSettings).
/// Tests change the fields of AdsStandIn::settings() directly; a load reads
/// them when it is asked for, a show when it starts.
struct AdsStandInSettings {
    static constexpr const char* kFileName = "ads_standin.json";

    int answerFrames = 3;  ///< frames from a request to the SDK's first answer
    int showFrames = 30;   ///< frames a full-screen advertisement stays up
    bool bannerFill = true;
    bool interstitialFill = true;
    bool videoFill = true;
    bool rewardedInterstitialFill = true;
    ShowOutcome interstitialOutcome = ShowOutcome::Complete;
    ShowOutcome videoOutcome = ShowOutcome::Complete;
    ShowOutcome rewardedInterstitialOutcome = ShowOutcome::Complete;
    /// How often a rewarded video or interstitial watched to the end reports
    /// its reward, all before it closes: more than once as a faulty SDK may
    /// (tests set it; the file does not).
    int rewardReports = 1;

    static AdsStandInSettings Load();
};

class AdsStandIn;

/// What a load asks the SDK for besides the unit: targeting words and extra
/// parameters. The game asks with none; the stand-in serves no targeting.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

/// One advertisement as the SDK hands it out: a banner view, an interstitial,
/// a rewarded video or a rewarded interstitial. Its events are set by the
/// owner and are only ever called from the main loop, some frames after the
/// request that causes them. A full-screen advertisement is used up by
/// showing it: it must be loaded again before the next show.
class AdSlot : public std::enable_shared_from_this<AdSlot> {
public:
    AdSlot(std::weak_ptr<AdsStandIn> sdk, AdKind kind, std::string unitId);

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    bool IsLoaded() const { return state_ == State::Loaded; }
    bool IsLoading() const { return state_ == State::Loading; }
    bool IsShowing() const { return state_ == State::Showing; }
    /// A banner that was asked to show and not hidden (it draws once loaded).
    bool visible() const { return visible_; }

    void Load(const AdRequest& request = {});
    /// Banner: becomes visible. Full-screen: opens, runs, closes (or fails to
    /// show). A rewarded interstitial pays through `rewardHandler`, the others
    /// through OnUserEarnedReward.
    void Show(std::function<void()> rewardHandler = {});
    /// Banner only.
    void Hide();
    /// No event is called after this.
    void Destroy();

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;  ///< a rewarded interstitial: "presented"
    std::function<void(const std::string& error)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;  ///< a rewarded interstitial: "dismissed"
    std::function<void()> OnAdPaid;    ///< the revenue report of a shown advertisement

private:
    friend class AdsStandIn;
    enum class State { Empty, Loading, Loaded, Showing, Destroyed };

    void Emit(int frames, std::function<void(AdSlot&)> event);

    std::weak_ptr<AdsStandIn> sdk_;
    AdKind kind_;
    std::string unitId_;
    State state_ = State::Empty;
    bool visible_ = false;
    std::function<void(std::shared_ptr<AdSlot>, const std::string&)> loadCompletion_;
};

/// The mobile-ads SDK of this build: no network, no pictures; it answers like
/// the real one from the game's side (on the main loop, a few frames after
/// each request) with the fill and outcomes of its settings, and records
/// every call it gets.
class AdsStandIn : public std::enable_shared_from_this<AdsStandIn> {
public:
    /// The SDK's own test ids: a service on test ids never shows anything.
    static constexpr const char* kTestAppId = "standin-test-app";
    static constexpr const char* kTestBannerId = "standin-test/banner";
    static constexpr const char* kTestInterstitialId = "standin-test/interstitial";
    static constexpr const char* kTestRewardedId = "standin-test/rewarded";
    static constexpr const char* kTestRewardedInterstitialId = "standin-test/rewarded-interstitial";

    AdsStandIn(std::shared_ptr<MainLoopQueue> mainLoop, AdsStandInSettings settings);

    AdsStandInSettings& settings() { return settings_; }

    /// Answers with each adapter's readiness.
    void Initialize(std::function<void(const std::map<std::string, bool>&)> completion);
    std::shared_ptr<AdSlot> CreateBanner(const std::string& unitId, int width, int height);
    std::shared_ptr<AdSlot> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<AdSlot> CreateRewardedVideo(const std::string& unitId);
    /// Loads a rewarded interstitial; the completion gets the ad, or none and an error.
    void LoadRewardedInterstitial(const std::string& unitId,
                                  std::function<void(std::shared_ptr<AdSlot>, const std::string&)> completion,
                                  const AdRequest& request = {});

    // -- what tests read --
    /// The latest calls (`kKeptCalls` at least), in order: "Initialize", "Load RewardedVideo", "Show Banner", "Hide Banner" ...
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& call) const;
    /// A banner is on screen: asked to show, not hidden, and loaded.
    bool BannerOnScreen() const;
    /// Reports again, at once, a rewarded video's reward and close to every
    /// rewarded-video slot still alive, as a faulty SDK may: what listens
    /// hears both a second time.
    void RepeatVideoEndForTests();

private:
    friend class AdSlot;
    void Record(std::string call) { RecordCall(calls_, std::move(call)); }
    std::shared_ptr<AdSlot> Make(AdKind kind, const std::string& unitId);
    bool Fill(AdKind kind) const;
    ShowOutcome Outcome(AdKind kind) const;

    std::shared_ptr<MainLoopQueue> mainLoop_;
    AdsStandInSettings settings_;
    std::vector<std::string> calls_;
    std::vector<std::weak_ptr<AdSlot>> slots_;
};

}  // namespace sdk
