/*
 * Runs the game's side of the social SDK: initialising, log-in, scores and posts. Score requests
 * go through Send, which checks the id first; their answers come back to the free functions in the
 * unnamed namespace, which update the rows and raise the events. Events, rows and the last score
 * sent live in one FBState, reached through State(). Initialising has to come before a log-in;
 * once logged in, the current progress is submitted and the application's rows are requested.
 */
#include "services/social/FBManager.h"

#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/net/Url.h"
#include "services/sdk/PlatformSdks.h"
#include "services/social/GraphAnswers.h"

#include <algorithm>

namespace {

struct FBState {
    services::Event<> onInited;
    services::Event<bool> onLogged;
    services::Event<bool> onUserScoresLoaded, onAppScoresLoaded, onUserScoreSubmited, onUserScoreDeleted,
        onPostComplete;
    services::Event<const FBManager::UserScore&> onUserImageLoaded;
    int lastSubmitedScore = 0;
    std::vector<FBManager::UserScore> users, usersCanBeat;
};

FBState& State() {
    if (auto* sdks = sdk::PlatformSdks::Current()) return sdks->State<FBState>();
    static FBState scratch;  // no game is running: nothing is ever raised on it
    return scratch;
}

// Null while no PlatformSdks is current, so callers test the pointer before use.
sdk::SocialStandIn* Sdk() {
    auto* sdks = sdk::PlatformSdks::Current();
    return sdks ? &sdks->social() : nullptr;
}

enum class Result { True, False, Error };

void TraceCall(const char* call, Result r) {
    engine::Trace::Emit("social", std::string(call) + (r == Result::True ? " true" : r == Result::False ? " false" : " error"));
}

// An id ready for a graph path, or none (logged) when it is not a plain id.
std::optional<std::string> PathId(const std::string& id, const char* whose, const char* call) {
    if (FBManager::IsSafeId(id)) return engine::EscapeURL(id);
    engine::Log::Warning(std::string("social: ") + call + " not sent: the " + whose + " id \"" +
                         id.substr(0, 40) + "\" is not a plain id");
    return std::nullopt;
}

bool Succeeded(const sdk::GraphResult& result) {
    return result.error.empty() && GraphAnswers::SaysSuccess(result.body);
}

// An answer that failed: true when it came with an error or a body that is not an object.
Result Failure(const sdk::GraphResult& result) {
    // Meant for an answer that Succeeded has already refused: {"success": false} without an error
    // gives False, while [] or unreadable text gives Error.
    return result.error.empty() && GraphAnswers::IsObject(result.body) ? Result::False : Result::Error;
}

FBManager::UserScore OwnRow(int score) {
    auto row = std::make_shared<FBUserScore>();
    row->AppID = FBManager::AppId();
    row->UserID = FBManager::UserId();
    row->Score = score;
    return row;
}

// Records the rows of a scores answer. False for an answer that is not an
// object with a "data" list of rows with a "user": the rows read until then stay.
bool ReadRows(const sdk::GraphResult& result, const char* call) {
    auto answer = GraphAnswers::ReadScoreRows(result.body, FBManager::AppId());
    // Rows are recorded before `whole` is looked at, so an answer that breaks off at its third
    // element still leaves two valid earlier ones in the list.
    for (auto& row : answer.rows) FBManager::AddToUserScores(std::make_shared<FBUserScore>(std::move(row)));
    for (const auto& problem : answer.problems) engine::Log::Warning(std::string("social: ") + call + ": " + problem);
    return answer.whole;
}

void OnFBInited() {
    TraceCall("Init", Result::True);
    State().onInited.Raise();
    // The SDK may already be logged in when initialisation ends. OnFBLoggedIn does not run in that
    // case, so the score is submitted here.
    if (FBManager::isLogged()) FBManager::SubmitScore(FBManager::GetLastAvailableScore());
}

void OnFBLoggedIn(const sdk::LoginResult& result) {
    // The SDK's own state decides, not the result: `error` only feeds the log line.
    const bool logged = FBManager::isLogged();
    if (!logged && !result.error.empty()) engine::Log::Info("social log-in ended without a log-in: " + result.error);
    TraceCall("LogIn", logged ? Result::True : Result::False);
    State().onLogged.Raise(logged);
    if (!logged) return;
    // The event has been raised by now. The two requests do not wait for each other's answers.
    FBManager::SubmitScore(FBManager::GetLastAvailableScore());
    FBManager::LoadAppScores();
}

void OnScoreSubmited(const sdk::GraphResult& result) {
    const bool ok = Succeeded(result);
    TraceCall("SubmitScore", ok ? Result::True : Failure(result));
    // The completion is not given the score it was sent for, so it is taken from the field
    // SubmitScore wrote last. The row is updated before the event, so that listeners read the new
    // value.
    if (ok) FBManager::AddToUserScores(OwnRow(State().lastSubmitedScore));
    State().onUserScoreSubmited.Raise(ok);
}

void OnScoreDeleted(const sdk::GraphResult& result) {
    const bool ok = Succeeded(result);
    TraceCall("DeletePlayerScores", ok ? Result::True : Failure(result));
    if (ok) {
        State().lastSubmitedScore = 0;
        FBManager::AddToUserScores(OwnRow(0));
    }
    State().onUserScoreDeleted.Raise(ok);
}

// The completion of a scores request: false on an error, nothing for a
// malformed answer, true once every row is read.
void OnScoresComplete(const sdk::GraphResult& result, const char* call, services::Event<bool>& done) {
    if (!result.error.empty()) {
        engine::Log::Info(std::string("social: ") + call + " failed: " + result.error);
        TraceCall(call, Result::Error);
        done.Raise(false);
        return;
    }
    if (!ReadRows(result, call)) {
        TraceCall(call, Result::Error);
        return;
    }
    TraceCall(call, Result::True);
    done.Raise(true);
}

void PostCallback(const sdk::GraphResult& result) {
    if (!result.error.empty()) {
        engine::Log::Info("social: the post failed: " + result.error);
        TraceCall("Post", Result::Error);
        return;
    }
    const bool ok = GraphAnswers::HasPostId(result.body);
    TraceCall("Post", ok ? Result::True : Result::False);
    State().onPostComplete.Raise(ok);
}

// A graph request on "/<id><rest>": sent only for a plain id; otherwise the
// call ends at once, traced as an error, with its event raised false.
void Send(const char* call, const std::string& id, const char* whose, const std::string& rest, sdk::GraphMethod method,
          services::Event<bool>& failed, std::function<void(const sdk::GraphResult&)> completion) {
    // Without an SDK there is no path either, so both cases end in the same branch. UserId() is
    // empty while nobody is logged in, which PathId refuses; a player score call made then raises
    // its event with false before it returns.
    auto* social = Sdk();
    auto path = social ? PathId(id, whose, call) : std::nullopt;
    if (!path) {
        TraceCall(call, Result::Error);
        failed.Raise(false);
        return;
    }
    // With user id 123 and a score of 203 the path is /123/scores?score=203.
    social->API("/" + *path + rest, method, std::move(completion));
}

}  // namespace

services::Event<>& FBManager::OnInited() { return State().onInited; }
services::Event<bool>& FBManager::OnLogged() { return State().onLogged; }
services::Event<bool>& FBManager::OnUserScoresLoaded() { return State().onUserScoresLoaded; }
services::Event<bool>& FBManager::OnAppScoresLoaded() { return State().onAppScoresLoaded; }
services::Event<bool>& FBManager::OnUserScoreSubmited() { return State().onUserScoreSubmited; }
services::Event<bool>& FBManager::OnUserScoreDeleted() { return State().onUserScoreDeleted; }
services::Event<bool>& FBManager::OnPostComplete() { return State().onPostComplete; }
services::Event<const FBManager::UserScore&>& FBManager::OnUserImageLoaded() { return State().onUserImageLoaded; }

int& FBManager::lastSubmitedScore() { return State().lastSubmitedScore; }
std::vector<FBManager::UserScore>& FBManager::users() { return State().users; }
std::vector<FBManager::UserScore>& FBManager::usersCanBeat() { return State().usersCanBeat; }

bool FBManager::isInited() {
    auto* social = Sdk();
    return social && social->IsInitialized();
}

bool FBManager::isLogged() {
    auto* social = Sdk();
    return social && social->IsLoggedIn();
}

std::string FBManager::UserId() {
    auto* social = Sdk();
    return social ? social->UserId() : std::string();
}

std::string FBManager::AppId() {
    auto* social = Sdk();
    return social ? social->AppId() : std::string();
}

bool FBManager::IsSafeId(const std::string& id) {
    // std::all_of is true for an empty range, so the empty id needs its own test. Comparing with
    // '0' and '9' keeps the check independent of the locale.
    return !id.empty() && id.size() <= 32 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

int FBManager::GetLastAvailableScore() {
    auto& levels = ProgressManager::instance().levels();
    // The inner loop stops at the first closed level, and a later pack with an open first level
    // overwrites the result of an earlier one. With pack 1 fully open, pack 2 open to level 3 and
    // packs 3 and 4 closed, the result runs from 101 to 109, then from 201 to 203, and stays 203.
    int result = 101;
    for (int p = 1; p <= 4; ++p)
        for (int l = 1; l <= 9 && levels.Pack(p).Level(l).isOpen; ++l) result = p * 100 + l;
    return result;
}

void FBManager::Init() {
    if (auto* social = Sdk()) social->Init(OnFBInited);
}

void FBManager::LogIn() {
    auto* social = Sdk();
    if (!social) return;
    // The wish to log in is not remembered: OnFBInited does not ask for a log-in once the SDK is
    // ready.
    if (!social->IsInitialized()) {
        Init();
        return;
    }
    social->LogInWithPermissions(kPermissions, OnFBLoggedIn);
}

void FBManager::LogOut() {
    if (auto* social = Sdk(); social && social->IsInitialized()) social->LogOut();
    TraceCall("LogOut", Result::True);
    State().onLogged.Raise(false);
}

void FBManager::SubmitScore(int score) {
    auto& state = State();
    state.lastSubmitedScore = score;
    auto mine = std::find_if(state.users.begin(), state.users.end(), [](const UserScore& u) { return u->isMe(); });
    if (mine != state.users.end()) {
        const UserScore me = *mine;
        // The friends are picked while the player's row still holds the old score. On a rise from
        // 105 to 203, a friend at 105 is listed and one at 107 is not. If the score does not rise,
        // the list stays as it was.
        if (me->Score < score) {
            std::vector<UserScore> passed;
            for (const auto& u : state.users)
                if (u != me && u->Score == me->Score) passed.push_back(u);
            state.usersCanBeat = std::move(passed);
        }
        // Written at once, for a lower score too, and not taken back if the request fails.
        me->Score = score;
    }
    Send("SubmitScore", UserId(), "user", "/scores?score=" + std::to_string(score), sdk::GraphMethod::POST,
         state.onUserScoreSubmited, OnScoreSubmited);
}

void FBManager::LoadAppScores() {
    Send("LoadAppScores", AppId(), "application", "/scores", sdk::GraphMethod::GET, State().onAppScoresLoaded,
         [](const sdk::GraphResult& r) { OnScoresComplete(r, "LoadAppScores", State().onAppScoresLoaded); });
}

void FBManager::LoadPlayerScores() {
    Send("LoadPlayerScores", UserId(), "user", "/scores", sdk::GraphMethod::GET, State().onUserScoresLoaded,
         [](const sdk::GraphResult& r) { OnScoresComplete(r, "LoadPlayerScores", State().onUserScoresLoaded); });
}

void FBManager::DeletePlayerScores() {
    Send("DeletePlayerScores", UserId(), "user", "/scores", sdk::GraphMethod::DELETE, State().onUserScoreDeleted,
         OnScoreDeleted);
}

void FBManager::AddToUserScores(const UserScore& score) {
    if (!score) return;
    auto& users = State().users;
    // A known row is changed in place rather than replaced: holders of the shared pointer see the
    // new score, and the name and picture stay. This matters for the rows of OwnRow, which carry
    // no name.
    auto it = std::find_if(users.begin(), users.end(), [&](const UserScore& u) { return u->UserID == score->UserID; });
    if (it == users.end()) users.push_back(score);
    else (*it)->Score = score->Score;
}

void FBManager::Post(const std::string& text) {
    auto* social = Sdk();
    if (!social) return;
    sdk::FeedShare share;
    share.link = kStoreLink;
    share.linkName = kShareLinkName;
    share.linkCaption = kShareCaption;
    share.linkDescription = text;
    share.picture = kSharePicture;
    social->Share(share, PostCallback);
}
