/*
 * Plays the part of a mobile-ads SDK by turning requests into callbacks posted some frames ahead
 * on the main loop. AdsStandIn makes the slots and holds the queue, the settings and the call
 * record; each AdSlot is a small state machine that asks it for fill and outcome. A full-screen
 * slot goes from Empty through Loading and Loaded to Showing, then back to Empty. Each side refers
 * to the other weakly, so a slot whose SDK is gone ignores its requests, and a slot dropped by its
 * owner simply stops answering.
 */
#include "services/sdk/AdsStandIn.h"

#include "engine/log/Log.h"
#include "services/sdk/StandInSettings.h"

#include <algorithm>

namespace sdk {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::RewardedVideo: return "RewardedVideo";
        case AdKind::RewardedInterstitial: return "RewardedInterstitial";
    }
    return "?";
}

namespace {

// An empty text leaves the field at its default; an unknown word is reported through Fault and
// changes nothing either.
void ReadOutcome(const StandInSettingsFile& file, const char* key, ShowOutcome& field) {
    std::string text;
    file.Read(key, text);
    if (text.empty()) return;
    if (text == "complete") field = ShowOutcome::Complete;
    else if (text == "early-close") field = ShowOutcome::EarlyClose;
    else if (text == "fail-to-show") field = ShowOutcome::FailToShow;
    else file.Fault(std::string("\"") + key + "\" is not complete, early-close or fail-to-show");
}

// Skips an unset handler. Running a copy keeps the callable and its captures alive even when the
// slot's member is reassigned during the call.
template <class F, class... A>
void Call(const F& handler, A&&... args) {
    if (handler) {
        auto copy = handler;  // the handler may replace itself
        copy(std::forward<A>(args)...);
    }
}

}  // namespace

AdsStandInSettings AdsStandInSettings::Load() {
    AdsStandInSettings s;
    const auto file = LoadStandInSettings(kFileName);
    // No answer comes in the frame of its request, none later than ten
    // seconds; an advertisement stays up for a minute at most.
    file.Read("answerFrames", s.answerFrames, 1, kMostAnswerFrames);
    file.Read("showFrames", s.showFrames, 1, 3600);
    file.Read("bannerFill", s.bannerFill);
    file.Read("interstitialFill", s.interstitialFill);
    file.Read("videoFill", s.videoFill);
    file.Read("rewardedInterstitialFill", s.rewardedInterstitialFill);
    ReadOutcome(file, "interstitialOutcome", s.interstitialOutcome);
    ReadOutcome(file, "videoOutcome", s.videoOutcome);
    ReadOutcome(file, "rewardedInterstitialOutcome", s.rewardedInterstitialOutcome);
    file.Tell();
    return s;
}

// -- AdSlot --

AdSlot::AdSlot(std::weak_ptr<AdsStandIn> sdk, AdKind kind, std::string unitId)
    : sdk_(std::move(sdk)), kind_(kind), unitId_(std::move(unitId)) {}

// Queues an event for this slot. The state is tested on delivery, not on posting, so events
// already queued when Destroy is called are dropped.
void AdSlot::Emit(int frames, std::function<void(AdSlot&)> event) {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    // A rewarded interstitial belongs to the SDK until its load completion hands it over.
    std::shared_ptr<AdSlot> owned = loadCompletion_ ? shared_from_this() : nullptr;
    std::weak_ptr<AdSlot> self = weak_from_this();
    sdk->mainLoop_->Post(frames, [self, owned, event = std::move(event)] {
        auto slot = self.lock();
        if (slot && slot->state_ != State::Destroyed) event(*slot);
    });
}

void AdSlot::Load(const AdRequest&) {
    auto sdk = sdk_.lock();
    if (!sdk || state_ == State::Destroyed) return;
    sdk->Record(std::string("Load ") + AdKindName(kind_));
    // The call is recorded but gets no answer of its own: the load or show under way goes on. A
    // loaded full-screen slot does load again, and is not ready until the new answer comes.
    if (state_ == State::Loading || state_ == State::Showing) return;
    if (kind_ == AdKind::Banner && state_ == State::Loaded) return;
    state_ = State::Loading;
    const bool fill = sdk->Fill(kind_);
    Emit(sdk->settings_.answerFrames, [fill](AdSlot& s) {
        if (s.state_ != State::Loading) return;
        // Taken out before it is called, so it answers one load only; a later Load of the same
        // slot reports through OnAdLoaded or OnAdFailedToLoad.
        auto completion = s.loadCompletion_;
        s.loadCompletion_ = nullptr;
        if (fill) {
            s.state_ = State::Loaded;
            if (completion) completion(s.shared_from_this(), "");
            else Call(s.OnAdLoaded);
        } else {
            // Set before the handler runs, because Load ignores a slot that is still Loading and a
            // retry from inside the handler would be lost.
            s.state_ = State::Empty;
            const std::string error = "No fill";
            if (completion) completion(nullptr, error);
            else Call(s.OnAdFailedToLoad, error);
        }
    });
}

void AdSlot::Show(std::function<void()> rewardHandler) {
    auto sdk = sdk_.lock();
    if (!sdk || state_ == State::Destroyed) return;
    sdk->Record(std::string("Show ") + AdKindName(kind_));
    // A banner may be shown before it is loaded: only the flag changes, no event follows and the
    // reward handler is not used.
    if (kind_ == AdKind::Banner) {
        visible_ = true;
        return;
    }
    if (state_ == State::Showing) return;
    const int answer = sdk->settings_.answerFrames;
    // The state stays as it is, so showing a slot that is still Loading reports a failure while
    // its load carries on.
    if (state_ != State::Loaded) {
        Emit(answer, [](AdSlot& s) { Call(s.OnAdFailedToShow, std::string("The advertisement is not ready")); });
        return;
    }
    const ShowOutcome outcome = sdk->Outcome(kind_);
    if (outcome == ShowOutcome::FailToShow) {
        // The advertisement is used up at once, before the failure is reported, and needs a new
        // Load.
        state_ = State::Empty;
        Emit(answer, [](AdSlot& s) { Call(s.OnAdFailedToShow, std::string("The advertisement could not be shown")); });
        return;
    }
    state_ = State::Showing;
    // With the defaults of 3 answer frames and 30 show frames, the slot opens at frame 3, rewards
    // at 33 and closes at 34. An early close takes just as long; it only leaves out the reward.
    const int end = answer + sdk->settings_.showFrames;
    Emit(answer, [](AdSlot& s) {
        Call(s.OnAdOpening);
        Call(s.OnAdPaid);
    });
    if (outcome == ShowOutcome::Complete && kind_ != AdKind::Interstitial) {
        for (int report = 0; report < sdk->settings_.rewardReports; ++report)
            Emit(end, [rewardHandler](AdSlot& s) {
                if (rewardHandler) Call(rewardHandler);
                else Call(s.OnUserEarnedReward);
            });
    }
    // One frame after the rewards, so the close comes last whatever order the queue gives to
    // entries of the same frame. The slot is Empty before OnAdClosed runs, which lets that handler
    // load the next advertisement.
    Emit(end + 1, [](AdSlot& s) {
        s.state_ = State::Empty;
        Call(s.OnAdClosed);
    });
}

// The loaded state is kept, so a later Show brings a banner back without another Load.
void AdSlot::Hide() {
    auto sdk = sdk_.lock();
    if (!sdk || state_ == State::Destroyed) return;
    sdk->Record(std::string("Hide ") + AdKindName(kind_));
    visible_ = false;
}

// Takes effect even when the SDK is gone; a repeated call is not recorded.
void AdSlot::Destroy() {
    if (auto sdk = sdk_.lock(); sdk && state_ != State::Destroyed) sdk->Record(std::string("Destroy ") + AdKindName(kind_));
    state_ = State::Destroyed;
    visible_ = false;
}

// -- AdsStandIn --

AdsStandIn::AdsStandIn(std::shared_ptr<MainLoopQueue> mainLoop, AdsStandInSettings settings)
    : mainLoop_(std::move(mainLoop)), settings_(settings) {}

void AdsStandIn::Initialize(std::function<void(const std::map<std::string, bool>&)> completion) {
    Record("Initialize");
    mainLoop_->Post(settings_.answerFrames, [completion = std::move(completion)] {
        if (completion) completion({{"StandIn", true}});
    });
}

// The SDK must itself be held by a shared_ptr, or the slot would get an empty reference and ignore
// everything. Expired entries are swept out here, which keeps the list from growing with each
// advertisement made.
std::shared_ptr<AdSlot> AdsStandIn::Make(AdKind kind, const std::string& unitId) {
    auto slot = std::make_shared<AdSlot>(weak_from_this(), kind, unitId);
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](auto& w) { return w.expired(); }), slots_.end());
    slots_.push_back(slot);
    return slot;
}

std::shared_ptr<AdSlot> AdsStandIn::CreateBanner(const std::string& unitId, int width, int height) {
    Record("CreateBanner " + std::to_string(width) + "x" + std::to_string(height));
    return Make(AdKind::Banner, unitId);
}

std::shared_ptr<AdSlot> AdsStandIn::CreateInterstitial(const std::string& unitId) {
    return Make(AdKind::Interstitial, unitId);
}

std::shared_ptr<AdSlot> AdsStandIn::CreateRewardedVideo(const std::string& unitId) {
    return Make(AdKind::RewardedVideo, unitId);
}

void AdsStandIn::LoadRewardedInterstitial(const std::string& unitId,
                                          std::function<void(std::shared_ptr<AdSlot>, const std::string&)> completion,
                                          const AdRequest& request) {
    auto slot = Make(AdKind::RewardedInterstitial, unitId);
    // Must be set before Load: Emit looks at it to decide whether the queued answer owns the slot.
    // The local pointer is the only other owner, so without this the slot would be gone on return
    // and the completion never called.
    slot->loadCompletion_ = std::move(completion);
    slot->Load(request);
}

bool AdsStandIn::Fill(AdKind kind) const {
    switch (kind) {
        case AdKind::Banner: return settings_.bannerFill;
        case AdKind::Interstitial: return settings_.interstitialFill;
        case AdKind::RewardedVideo: return settings_.videoFill;
        case AdKind::RewardedInterstitial: return settings_.rewardedInterstitialFill;
    }
    return false;
}

ShowOutcome AdsStandIn::Outcome(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial: return settings_.interstitialOutcome;
        case AdKind::RewardedVideo: return settings_.videoOutcome;
        case AdKind::RewardedInterstitial: return settings_.rewardedInterstitialOutcome;
        // Show returns for a banner before it asks for an outcome.
        case AdKind::Banner: break;
    }
    return ShowOutcome::Complete;
}

// Counts exact matches among the calls still kept: "Show" does not count "Show Banner".
int AdsStandIn::CountCalls(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

bool AdsStandIn::BannerOnScreen() const {
    for (auto& w : slots_)
        if (auto s = w.lock(); s && s->kind_ == AdKind::Banner && s->visible_ && s->state_ == AdSlot::State::Loaded)
            return true;
    return false;
}

// The slots are gathered first because a handler may create an advertisement, which changes the
// list, or drop the last reference to its own slot. Handlers are called directly, without Emit,
// and the slot's state is neither checked nor changed.
void AdsStandIn::RepeatVideoEndForTests() {
    std::vector<std::shared_ptr<AdSlot>> videos;
    for (auto& w : slots_)
        if (auto s = w.lock(); s && s->kind_ == AdKind::RewardedVideo) videos.push_back(std::move(s));
    for (auto& s : videos) {
        Call(s->OnUserEarnedReward);
        Call(s->OnAdClosed);
    }
}

}  // namespace sdk
