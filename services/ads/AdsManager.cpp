/*
 * Serves four kinds of ad through the platform SDK: a banner, an interstitial, a rewarded video
 * and a rewarded interstitial. Awake claims the single instance and makes the rewarded video slot;
 * Start initializes the SDK and requests one ad of each kind. The Show calls check that an ad may
 * and can be shown, and the rewarded ones keep the caller's callback until the SDK reports a close
 * or a failure. SDK events come back through checked handles, and closing a full-screen ad
 * requests its successor. Test mode shows nothing and answers rewarded requests with true at once.
 */
#include "services/ads/AdsManager.h"

#include "core/progress/PrefKeys.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "services/analytics/FirebaseController.h"
#include "services/sdk/PlatformSdks.h"

namespace Ornis::src {

// A handle rather than a pointer, so a destroyed service can be noticed instead of being used.
engine::Handle<AdsManager> AdsManager::_instance;

namespace {

void TraceCall(const char* call, const char* result) { engine::Trace::Emit("ads", std::string(call) + " " + result); }

void SendShown(const char* kind) {
    if (auto* sink = FirebaseController::Instance()) sink->LogEvent("ADS", kind, "ON");
}

// The component may still be reachable while its object is already marked destroyed, so both are
// checked.
bool Alive(const AdsManager* m) { return m && !m->gameObject().destroyed(); }

/// An SDK event handler that reaches the service through a checked handle.
template <class... A>
std::function<void(A...)> Bind(AdsManager* self, void (AdsManager::*handler)(A...)) {
    // The closure holds a handle, not `self`: an event that arrives after the service is gone does
    // nothing.
    engine::Handle<AdsManager> h(self);
    return [h, handler](A... args) {
        if (auto* m = h.Get(); Alive(m)) (m->*handler)(args...);
    };
}

// Only the pointer is captured, so `text` must outlive the slot; string literals do.
std::function<void()> LogOnly(const char* text) {
    return [text] { engine::Log::Info(text); };
}

std::function<void(const std::string&)> LogError(const char* text) {
    return [text](const std::string& error) { engine::Log::Info(std::string(text) + error); };
}

}  // namespace

AdsManager* AdsManager::Instance() {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    // The cached service counts only if it belongs to the current world and is alive; otherwise
    // the world is searched, and a new one is made as the last resort.
    if (auto* m = _instance.Get(); m && &m->gameObject().world() == world && Alive(m)) return m;
    if (auto* found = world->FindObjectOfType<AdsManager>(true)) {
        _instance = found;
        return found;
    }
    auto* obj = world->CreateObject(kObjectName);
    auto* m = obj->AddComponent<AdsManager>(false);
    _instance = m;
    world->DontDestroyOnLoad(obj);
    return m;
}

void AdsManager::Awake() {
    auto* current = _instance.Get();
    // A second service in the same world removes itself and leaves the first in charge. One left
    // over from another world does not block this one.
    if (current && current != this && &current->gameObject().world() == &world() && Alive(current)) {
        world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(&gameObject());

    // The ids must be swapped before the slot below is created, since it takes its id at creation.
    if (isTestID) {
        appID = sdk::AdsStandIn::kTestAppId;
        bannerID = sdk::AdsStandIn::kTestBannerId;
        fullBannerID = sdk::AdsStandIn::kTestInterstitialId;
        rewardID = sdk::AdsStandIn::kTestRewardedId;
        rewardInsterstitialID = sdk::AdsStandIn::kTestRewardedInterstitialId;
    }

    auto* sdks = sdk::PlatformSdks::Current();
    // This slot is made once and loaded again for each video, so its handlers are set only here;
    // interstitials get a new slot each time.
    _rewardBase = sdks->ads().CreateRewardedVideo(rewardID);
    _rewardBase->OnAdLoaded = Bind(this, &AdsManager::HandleRewardedAdLoaded);
    _rewardBase->OnAdFailedToLoad = Bind(this, &AdsManager::HandleRewardedAdFailedToLoad);
    _rewardBase->OnAdFailedToShow = Bind(this, &AdsManager::HandleRewardedAdFailedToShow);
    _rewardBase->OnUserEarnedReward = Bind(this, &AdsManager::HandleUserEarnedReward);
    _rewardBase->OnAdClosed = Bind(this, &AdsManager::HandleRewardedAdClosed);
}

void AdsManager::Start() {
    // Keeps a duplicate that Awake rejected from requesting ads of its own.
    if (_instance.Get() != this) return;
    sdk::PlatformSdks::Current()->ads().Initialize([](const std::map<std::string, bool>& adapters) {
        for (auto& [name, ready] : adapters)
            engine::Log::Info("Adapter: " + name + (ready ? " is initialized." : " not ready."));
    });
    // Must come before the visibility choice below, which uses the banner without a null check.
    RequestBanner();
    RequestInterstitial();
    RequestVideoReward();
    RequestVideoInster();
    // Visible only when the state machine asks for it (it may have asked already).
    if (_bannerWanted) _bannerView->Show();
    else _bannerView->Hide();
}

void AdsManager::OnDestroy() {
    // A rejected duplicate also ends here and must not clear the handle of the service in charge.
    if (_instance.Get() == this) _instance.Reset();
    // No SDK event reaches a destroyed service. A request still unanswered
    // goes with it: this only happens when the game itself ends.
    for (auto* slot : {&_bannerView, &_interstitial, &_rewardBase, &_rewardedInterstitialAd, &_shownRewardedInterstitial})
        if (*slot) (*slot)->Destroy();
    _rewardedEvent = nullptr;
    _rewaredInsertialEvent = nullptr;
}

// Read afresh at each call, so a change takes effect with the next ad; a missing key means ads are
// on. Only the banner and the interstitial ask this: rewarded ads play regardless.
bool AdsManager::NoAds() const { return engine::Prefs::Current().GetInt(PrefKeys::kNoAds, 0) != 0; }

sdk::AdRequest AdsManager::CreateAdRequest() { return {}; }

sdk::AdRequest AdsManager::CreateAdBannerRequest() { return {}; }

// -- banner --

void AdsManager::RequestBanner() {
    // The banner is created once and then only shown or hidden.
    if (_bannerView) return;
    _bannerView = sdk::PlatformSdks::Current()->ads().CreateBanner(bannerID, 320, 50);
    _bannerView->OnAdLoaded = LogOnly("HandleAdLoaded event received");
    _bannerView->OnAdFailedToLoad = LogError("HandleFailedToReceiveAd event received with message: ");
    _bannerView->OnAdOpening = LogOnly("HandleAdOpened event received");
    _bannerView->OnAdClosed = LogOnly("HandleAdClosed event received");
    _bannerView->Load(CreateAdBannerRequest());
}

void AdsManager::ShowBanner() {
    if (isTestID) return TraceCall("ShowBanner", "test-id");
    if (NoAds()) return TraceCall("ShowBanner", "noads");
    SendShown("Banner");
    // Recorded even when no banner exists yet, so that Start can show it. The refusals above leave
    // the wish as it was.
    _bannerWanted = true;
    if (_bannerView) _bannerView->Show();
    TraceCall("ShowBanner", "shown");
}

void AdsManager::HideBanner() {
    // The wish is withdrawn before the null check, so hiding before Start also holds.
    _bannerWanted = false;
    if (!_bannerView) return TraceCall("HideBanner", "none");
    _bannerView->Hide();
    TraceCall("HideBanner", "hidden");
}

// -- interstitial --

void AdsManager::RequestInterstitial() {
    // Each interstitial gets a fresh slot; the old one is destroyed before its pointer is
    // overwritten.
    if (_interstitial) _interstitial->Destroy();
    _interstitial = sdk::PlatformSdks::Current()->ads().CreateInterstitial(fullBannerID);
    _interstitial->OnAdLoaded = LogOnly("HandleInterstitialLoaded event received");
    _interstitial->OnAdFailedToLoad = LogError("HandleInterstitialFailedToLoad event received with message: ");
    _interstitial->OnAdOpening = LogOnly("HandleInterstitialOpened event received");
    _interstitial->OnAdClosed = Bind(this, &AdsManager::HandleInterstitialClosed);
    // Load comes after the handlers are set, so even an immediate answer reaches them.
    _interstitial->Load(CreateAdRequest());
}

void AdsManager::HandleInterstitialClosed() { RequestInterstitial(); }

bool AdsManager::IsIntertitialLoaded() const { return _interstitial && _interstitial->IsLoaded(); }

bool AdsManager::FullScreenAdUp() const {
    // The rewarded interstitial is looked up in its shown slot, because ShowVideoInster moves it
    // there before showing. A banner does not count as full-screen.
    for (const auto* slot : {&_interstitial, &_rewardBase, &_shownRewardedInterstitial})
        if (*slot && (*slot)->IsShowing()) return true;
    return false;
}

void AdsManager::ShowIntertitial() {
    if (isTestID) return TraceCall("ShowIntertitial", "test-id");
    if (NoAds()) return TraceCall("ShowIntertitial", "noads");
    if (!IsIntertitialLoaded()) return TraceCall("ShowIntertitial", "not-loaded");
    // Sent only once all checks have passed, so refused calls are not reported as shown.
    SendShown("Instersitial");
    _interstitial->Show();
    engine::Log::Info("Show intersitial");
    TraceCall("ShowIntertitial", "shown");
}

// -- rewarded video --

void AdsManager::RequestVideoReward() {
    if (_rewardBase) _rewardBase->Load(CreateAdRequest());
}

bool AdsManager::IsRewardLoaded() const { return _rewardBase && _rewardBase->IsLoaded(); }

// Answers through `rewared`: at once when no video can play, otherwise when the video closes or
// fails.
void AdsManager::ShowVideoRewared(std::function<void(bool)> rewared) {
    if (isTestID) {
        TraceCall("ShowVideoRewared", "true");
        if (rewared) rewared(true);
        return;
    }
    // One video at a time; without a video ready the caller hears at once,
    // and the next load starts so that a later request can succeed.
    if (_videoOnScreen || !IsRewardLoaded()) {
        // Starts a load only when none is running, so repeated requests do not restart it.
        if (!_videoOnScreen && _rewardBase && !_rewardBase->IsLoading()) RequestVideoReward();
        TraceCall("ShowVideoRewared", "false");
        if (rewared) rewared(false);
        return;
    }
    // Callback and flags are set before Show, because AnswerVideo ignores events while
    // `_videoOnScreen` is false and a failure may be reported from inside Show.
    _rewardedEvent = std::move(rewared);
    _isCompletedRewared = false;
    _videoOnScreen = true;
    SendShown("Rewared");
    _rewardBase->Show();
    TraceCall("ShowVideoRewared", "shown");
}

void AdsManager::AnswerVideo(bool earned) {
    // The first closing or failing event answers and later ones stop here, so a callback runs at
    // most once.
    if (!_videoOnScreen) return;
    _videoOnScreen = false;
    _isCompletedRewared = false;
    // The callback is moved out and the state cleared before it runs, so it may itself ask for
    // another video.
    auto answer = std::move(_rewardedEvent);
    _rewardedEvent = nullptr;
    TraceCall("ShowVideoRewared", earned ? "true" : "false");
    if (answer) answer(earned);
}

void AdsManager::HandleRewardedAdLoaded() { engine::Log::Info("HandleRewardedAdLoaded event received"); }

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    // A load that fails with no video on screen has nobody waiting, and AnswerVideo then does
    // nothing.
    AnswerVideo(false);
}

void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    AnswerVideo(false);
}

void AdsManager::HandleUserEarnedReward() {
    // Only noted here; the caller is answered when the video closes. Reward then close gives true,
    // close alone gives false.
    if (_videoOnScreen) _isCompletedRewared = true;
}

void AdsManager::HandleRewardedAdClosed() {
    // The flag is passed by value, so the reset inside AnswerVideo does not change the answer. The
    // next load follows the callback.
    AnswerVideo(_isCompletedRewared);
    RequestVideoReward();
}

// -- rewarded interstitial --

void AdsManager::RequestVideoInster() {
    // At most one load runs at a time, and none while an ad is waiting to be shown.
    if (_videoInsterLoading || _rewardedInterstitialAd) return;
    // Set before the call, so that a load answered immediately clears the flag rather than having
    // it set again afterwards.
    _videoInsterLoading = true;
    engine::Handle<AdsManager> h(this);
    sdk::PlatformSdks::Current()->ads().LoadRewardedInterstitial(
        rewardInsterstitialID, [h](std::shared_ptr<sdk::AdSlot> ad, const std::string& error) {
            if (auto* m = h.Get(); Alive(m)) m->ADLoadCallback(std::move(ad), error);
        },
        CreateAdRequest());
}

void AdsManager::ADLoadCallback(std::shared_ptr<sdk::AdSlot> ad, const std::string& error) {
    // Cleared on success and failure alike, or a failed load would block later requests.
    _videoInsterLoading = false;
    if (!ad) {
        engine::Log::Info("Rewarded interstitial ad failed to load: " + error);
        return;
    }
    _rewardedInterstitialAd = std::move(ad);
    _rewardedInterstitialAd->OnAdFailedToShow = Bind(this, &AdsManager::HandleAdFailedToPresent);
    _rewardedInterstitialAd->OnAdOpening = LogOnly("Rewarded interstitial ad has presented.");
    _rewardedInterstitialAd->OnAdClosed = Bind(this, &AdsManager::HandleAdDidDismiss);
    // The revenue report is only logged: the answer follows the reward, not the revenue.
    _rewardedInterstitialAd->OnAdPaid = LogOnly("Rewarded interstitial ad has received a paid event.");
}

// The SDK hands this slot over only after loading, so holding one means it is ready.
bool AdsManager::IsVideoInsterLoaded() const { return _rewardedInterstitialAd != nullptr; }

void AdsManager::ShowVideoInster(std::function<void(bool)> callback) {
    if (isTestID) {
        TraceCall("ShowVideoInster", "true");
        if (callback) callback(true);
        return;
    }
    // Reported before the readiness check, so requests that end in false are counted too.
    SendShown("RewaredInster");
    // `_isVideoInsterReward` is true while no shown ad awaits its answer. A call made during a
    // show gets false and starts no load.
    if (!_isVideoInsterReward || !_rewardedInterstitialAd) {
        if (_isVideoInsterReward) RequestVideoInster();
        TraceCall("ShowVideoInster", "false");
        if (callback) callback(false);
        return;
    }
    _rewaredInsertialEvent = std::move(callback);
    _isVideoInsterReward = false;
    _isCompletedRewardInsertial = false;
    // Moved from the ready slot to the shown one, which keeps the ad alive on screen and leaves
    // the ready slot free for the next.
    _shownRewardedInterstitial = std::move(_rewardedInterstitialAd);
    _rewardedInterstitialAd = nullptr;
    engine::Handle<AdsManager> h(this);
    _shownRewardedInterstitial->Show([h] {
        if (auto* m = h.Get(); Alive(m)) m->UserEarnedRewardCallback();
    });
    TraceCall("ShowVideoInster", "shown");
}

void AdsManager::UserEarnedRewardCallback() {
    // Drops a reward that comes when no ad is being shown, or a second one for the same ad, so the
    // coins are paid once.
    if (_isVideoInsterReward || _isCompletedRewardInsertial) return;
    _isCompletedRewardInsertial = true;
    // The coins are paid at the moment of the reward, not at the close; the callback later only
    // hears whether it was earned.
    if (payRewardedInterstitial) payRewardedInterstitial(kRewardedInterstitialCoins);
    else engine::Log::Warning("rewarded interstitial: nothing is wired to pay its coins");
}

void AdsManager::AnswerVideoInster(bool earned) {
    // Failure, dismissal and CbEndResult all lead here; the first one answers and the others find
    // nothing pending.
    if (_isVideoInsterReward) return;
    _isVideoInsterReward = true;
    auto answer = std::move(_rewaredInsertialEvent);
    _rewaredInsertialEvent = nullptr;
    _shownRewardedInterstitial = nullptr;
    TraceCall("ShowVideoInster", earned ? "true" : "false");
    if (answer) answer(earned);
    // Comes after the callback. If that already asked for another ad and started a load, the guard
    // in RequestVideoInster makes this call a no-op.
    RequestVideoInster();
}

void AdsManager::HandleAdFailedToPresent(const std::string&) {
    engine::Log::Info("Rewarded interstitial ad has failed to present.");
    AnswerVideoInster(false);
}

void AdsManager::HandleAdDidDismiss() {
    engine::Log::Info("Rewarded interstitial ad has dismissed presentation.");
    AnswerVideoInster(_isCompletedRewardInsertial);
}

// Ends a pending show from outside the SDK's events, answering with the reward state reached so
// far.
void AdsManager::CbEndResult() { AnswerVideoInster(_isCompletedRewardInsertial); }

}  // namespace Ornis::src
