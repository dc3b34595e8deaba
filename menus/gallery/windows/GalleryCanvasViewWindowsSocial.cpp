// The gallery windows' social side: the log-in buttons and windows, the
// window that invites the player to beat a friend just passed, and the feed
// post that pays fuel.
#include "core/audio/Audio.h"
#include "core/config/PriceConfig.h"
#include "core/game/Utilities.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/RawImage.h"
#include "menus/framework/rateus/RateUs.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsParts.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "menus/rewards/fortune/Fortune.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/social/FBManager.h"

#include <algorithm>

using namespace gallery_parts;

namespace {

// Start runs SetUpSocial, which sets the log-in buttons and queues at most one window: the rating
// prompt or the invitation to beat a friend. A log-in sets isFirstFbLogin and its answer arrives
// in OnFbLogged, which uses that flag to choose the window to show. Sharing runs two things side
// by side, the PostWait routine and the OnPostResult callback, joined by fbPostState: the callback
// moves it from Processing to Ended, and that also ends the wait.
constexpr double kPostWaitSeconds = 5;
constexpr int kPostFuel = 5;

// The first object of that name below `o`, at any depth.
engine::Object* Child(engine::Object* o, const char* name) {
    if (!o) return nullptr;
    for (auto* c : o->children()) {
        if (c->name() == name) return c;
        // A child's whole subtree is searched before its next sibling, so a deep match in an
        // earlier branch wins over a shallow one in a later branch.
        if (auto* found = Child(c, name)) return found;
    }
    return nullptr;
}

// Without a picture the frame shows its silhouette.
void SetPicture(engine::Object* o, const std::shared_ptr<engine::Picture>& picture) {
    auto* raw = o ? o->GetComponent<engine::RawImage>() : nullptr;
    if (!raw) return;
    raw->texture = picture;
    o->SetActive(picture != nullptr);
}

}  // namespace

void GalleryCanvasViewWindows::Start() { SetUpSocial(); }

void GalleryCanvasViewWindows::SetUpSocial() {
    auto& progress = ProgressManager::instance();
    // Update compares the purse with this copy, so the badge set here is worked out again only
    // when the coins change.
    pCurrency = progress.game().currency;
    ShowUpgradeBadge();

    const auto& reward = PriceConfig::instance().facebook;
    SetText(fb_rewardText, reward.amountPrefix + std::to_string(reward.FirstLoginReward));
    SetText(fbConnectedAmount, reward.amountPrefix + std::to_string(reward.FirstLoginReward));
    engine::Object* rewardBadge = fb_rewardText.Get() ? fb_rewardText->gameObject().parent() : nullptr;
    if (rewardBadge) rewardBadge->SetActive(false);
    ShowWindow(fb_LoginPanel, false);
    Show(fb_btnLogin, false);
    Show(fb_btnLoginReward, false);

    if (!FBManager::isLogged()) {
        auto& facebook = progress.facebook();
        if (facebook.fb_id().empty()) {
            if (rewardBadge) rewardBadge->SetActive(true);
            Show(fb_btnLoginReward, true);
            auto& levels = progress.levels();
            // The stage before any change, kept for the comparison below. One run moves it by one
            // step at most: with level 3 open in both packs, stage 0 becomes 1 now, and only a
            // later run that reads 1 can go on to 2.
            const int stage = facebook.fb_newWindow();
            if (stage == 0 && levels.Pack(1).Level(3).isOpen) facebook.p_fb_newWindow = 1;
            else if (stage == 1 && levels.Pack(2).Level(3).isOpen) facebook.p_fb_newWindow = 2;
            // A new stage marks the log-in button as new for this visit.
            if (facebook.p_fb_newWindow != stage) Show(fbNewObj, true);
        } else {
            Show(fb_btnLogin, true);
        }
    }
    // The counters are drawn whatever the windows do next.
    UpdateBitCoins();
    UpdateNumRockets();
    // While the log-in button is marked as new, neither the rating prompt nor the friend window is
    // queued, and no score is sent.
    if (Shown(fbNewObj)) return;

    if (RateUs::previousSuccessLevelAndFirstWin) {
        OpenInTurn([] { RateUs::RateApp(15); });
        return;
    }
    if (!FBManager::isLogged()) return;
    // A score risen since the last submission is sent now, so the friends
    // it passes are known at once.
    const int score = FBManager::GetLastAvailableScore();
    if (score > FBManager::lastSubmitedScore()) FBManager::SubmitScore(score);
    auto& users = FBManager::users();
    auto me = std::find_if(users.begin(), users.end(), [](const FBManager::UserScore& u) { return u->isMe(); });
    auto& canBeat = FBManager::usersCanBeat();
    if (me == users.end() || canBeat.empty()) return;
    const auto friendRow = canBeat.front();
    // The window may open many frames later, so the callback keeps its own copies of both rows;
    // the list they came from is cleared right after.
    OpenInTurn([this, mine = *me, friendRow] { ShowBeatFriend(mine->image, friendRow->image, mine->Score, friendRow->Score); });
    canBeat.clear();
}

// Above 100 a score holds pack and level together, and the result counts nine levels to a pack.
// Score 205 gives pack index 1 and level 5; the index becomes 2, and 5 + 18 - 9 shows level 14.
// Scores 501 to 600 give index 4 and therefore no number.
std::optional<int> GalleryCanvasViewWindows::ShownLevel(int score) {
    int pack = 0, level = score;
    if (score > 100) {
        pack = (score - 101) / 100;
        if (pack == 4) return std::nullopt;  // the tournament takes no part
        level = (score - 101) % 100 + 1;
        pack += 1;
    }
    return level + 9 * pack - 9;
}

// Every check comes before the first write, so a false result leaves the window as it was.
bool GalleryCanvasViewWindows::ShowBeatFriend(const std::shared_ptr<engine::Picture>& myImage,
                                              const std::shared_ptr<engine::Picture>& friendImage, int myScore,
                                              int friendScore) {
    const auto mine = ShownLevel(myScore);
    if (!mine) return false;
    // Above 100 this is at least 1, so the test for zero or less below turns away only friends
    // whose score itself is zero or negative.
    const int friendLevel = friendScore > 100 ? (friendScore - 101) % 100 + 1 : friendScore;
    const auto theirs = ShownLevel(friendScore);
    if (!theirs || friendLevel <= 0) return false;
    auto* window = fb_beatFriend.Get();
    if (!window) return false;
    SetPicture(Child(Child(window, "Frame_me"), "Avatar_me"), myImage);
    SetPicture(Child(Child(window, "Frame_friend"), "avatar_friend"), friendImage);
    if (auto* t = Child(window, "level_me")) t->GetComponent<engine::Text>()->text = std::to_string(*mine);
    if (auto* t = Child(window, "level_friend")) t->GetComponent<engine::Text>()->text = std::to_string(*theirs);
    ShowWindow(fb_beatFriend, true);
    return true;
}

void GalleryCanvasViewWindows::Login() {
    Audio::Play("btn_push");
    // Noted before the log-in starts, because OnFbLogged needs to know whether an id was already
    // stored: without one it shows fbNewObjConnected, otherwise fb_ConnectionSuccess.
    isFirstFbLogin = ProgressManager::instance().facebook().fb_id().empty();
    FBManager::LogIn();
}

void GalleryCanvasViewWindows::FbLoginClick() {
    // This button serves returning players: SetUpSocial shows it only when an id is stored. A
    // first log-in goes through fb_LoginPanel, whose button calls Login directly.
    if (ProgressManager::instance().facebook().fb_id().empty()) return;
    Login();
}

void GalleryCanvasViewWindows::OnFbLogged(bool logged) {
    if (!logged) return;
    Show(fbNewObj, false);
    ShowWindow(fb_LoginPanel, false);
    Show(fb_btnLogin, false);
    Show(fb_btnLoginReward, false);
    ShowWindow(isFirstFbLogin ? fbNewObjConnected : fb_ConnectionSuccess, true);
    Fortune::CloseAndDestroy();
}

void GalleryCanvasViewWindows::FacebookShare() {
    // One post at a time: its answer pays once.
    if (fbPostState == FbPostState::Processing) return;
    Audio::Play("btn_push");
    // Set before the routine starts, since PostWait keeps waiting only while the state is
    // Processing.
    fbPostState = FbPostState::Processing;
    StartRoutine(PostWait());
    FBManager::OnPostComplete().Remove(postSubscription_);
    // Subscribed before Post is called, so an answer that comes during the call is not missed. The
    // older subscription is removed first, which leaves a single handler to pay.
    postSubscription_ = FBManager::OnPostComplete().Add(this, [this](bool ok) { OnPostResult(ok); });
    FBManager::Post("");
}

engine::Routine GalleryCanvasViewWindows::PostWait() {
    Show(loadingObj, true);
    double waited = 0;
    // The time limit ends only the wait. The state and the subscription stay, so an answer after
    // five seconds still reaches OnPostResult while the component is enabled.
    while (waited < kPostWaitSeconds && fbPostState == FbPostState::Processing) {
        co_await engine::NextFrame();
        // Unscaled time keeps the limit in real seconds even if the game's time is slowed or
        // stopped.
        waited += world().time().unscaledDeltaTime;
    }
    // Reached after an answer as well as after the limit, so a failed post closes the window too.
    // If OnPostResult has already closed it, ShowWindow sees no change and traces nothing.
    ShowWindow(fb_beatFriend, false);
    Show(loadingObj, false);
}

void GalleryCanvasViewWindows::OnPostResult(bool success) {
    fbPostState = FbPostState::Ended;
    // Unsubscribed before the result is looked at, so a further completion event cannot add the
    // fuel twice.
    FBManager::OnPostComplete().Remove(postSubscription_);
    postSubscription_ = 0;
    if (!success) return;
    ShowWindow(fb_beatFriend, false);
    Audio::Play("fuel");
    if (auto* fuel = GameEnergyLogic::instance()) fuel->AddFuel(kPostFuel);
    Ornis::AnalyticsManager::LogEvent("facebook", "posted", Utilities::ActiveLevelNumberGlobalString(), -1);
}
