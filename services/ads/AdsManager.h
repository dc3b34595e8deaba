#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {
class AdSlot;
struct AdRequest;
}  // namespace sdk

namespace Ornis::src {

/// The advertising service: the bottom banner, the interstitial, rewarded
/// videos (the game's reward currency) and a rewarded interstitial. One
/// persistent instance; later copies remove themselves.
///
/// Banner and interstitial are suppressed while the preference "noads" is not
/// 0. On the SDK's test ids nothing is shown and every rewarded request is
/// granted at once. Every rewarded request gets exactly one answer, true only
/// when the reward was earned; the answer comes from the main loop after the
/// video, or at once (false) when no video is ready.
///
/// Each call is traced as `ads CALL RESULT`: ShowBanner shown|noads|test-id,
/// HideBanner hidden|none, ShowIntertitial shown|noads|test-id|not-loaded,
/// ShowVideoRewared shown|true|false, ShowVideoInster shown|true|false
/// (true/false is the answer the caller gets).
class AdsManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "_ads manager";
    static constexpr int kRewardedInterstitialCoins = 50;

    explicit AdsManager(bool testIds = true) : isTestID(testIds) {}

    /// The service found among the scene objects and remembered, or, when
    /// there is none, a new one on the persistent object "_ads manager" (real
    /// ids). Null only when no world is running.
    static AdsManager* Instance();

    // -- designer settings --
    bool isTestID = true;
    std::string appID = "grumbold-app";
    std::string fullBannerID = "grumbold/interstitial";
    std::string bannerID = "grumbold/banner";
    std::string rewardID = "grumbold/rewarded";
    std::string rewardInsterstitialID = "grumbold/rewarded-interstitial";

    /// Pays the rewarded interstitial's coins; the game wires it to the
    /// player's coins, the progress store and the coin pop-up.
    std::function<void(int coins)> payRewardedInterstitial;

    void ShowBanner();
    void HideBanner();
    void ShowIntertitial();
    void ShowVideoRewared(std::function<void(bool)> rewared);
    void ShowVideoInster(std::function<void(bool)> callback);
    bool IsRewardLoaded() const;
    bool IsIntertitialLoaded() const;
    bool IsVideoInsterLoaded() const;
    /// A full-screen advertisement is up, from its show until it closes: it
    /// owns the screen and the back key, as on a phone.
    bool FullScreenAdUp() const;
    /// Answers a rewarded interstitial still on screen, if not answered yet.
    void CbEndResult();

    void RequestBanner();
    void RequestInterstitial();
    void RequestVideoReward();
    void RequestVideoInster();
    /// The requests every load is made with: no targeting, keywords or extras.
    static sdk::AdRequest CreateAdRequest();
    static sdk::AdRequest CreateAdBannerRequest();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool NoAds() const;
    void AnswerVideo(bool earned);
    void AnswerVideoInster(bool earned);

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleInterstitialClosed();
    void ADLoadCallback(std::shared_ptr<sdk::AdSlot> ad, const std::string& error);
    void UserEarnedRewardCallback();
    void HandleAdFailedToPresent(const std::string& message);
    void HandleAdDidDismiss();

    static engine::Handle<AdsManager> _instance;

    std::shared_ptr<sdk::AdSlot> _bannerView;
    std::shared_ptr<sdk::AdSlot> _interstitial;
    std::shared_ptr<sdk::AdSlot> _rewardBase;
    std::shared_ptr<sdk::AdSlot> _rewardedInterstitialAd;  // loaded, not shown yet
    std::shared_ptr<sdk::AdSlot> _shownRewardedInterstitial;

    std::function<void(bool)> _rewardedEvent;
    bool _isCompletedRewared = false;
    bool _videoOnScreen = false;  // a rewarded video is up and its request unanswered

    std::function<void(bool)> _rewaredInsertialEvent;
    bool _isVideoInsterReward = true;          // the requester has its answer
    bool _isCompletedRewardInsertial = false;  // the rewarded interstitial paid
    bool _videoInsterLoading = false;

    bool _bannerWanted = false;  // the state machine asked for the banner before it existed
};

}  // namespace Ornis::src
