#pragma once
#include "services/sdk/CallLog.h"
#include "services/sdk/MainLoopQueue.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

/// A player of the game on the social network, and the score kept for them.
struct SocialScoreRow {
    std::string id, name;
    int score = 0;
    bool operator==(const SocialScoreRow&) const = default;
};

/// "social_standin.json" (see LoadStandInSettings).
struct SocialStandInSettings {
    static constexpr const char* kFileName = "social_standin.json";
    /// The friends a settings file can list (the game's own friend lists are far shorter).
    static constexpr std::size_t kMostFriends = 1000;

    int answerFrames = 3;
    bool loginSucceeds = true;  ///< false: the player cancels every log-in
    std::string userId = "100000000000001";
    std::string userName = "You";
    std::string appId = "200000000000002";
    /// The player's friends who play the game, with the scores they hold
    /// ("friends": [{"id", "name", "score"}]); each start of the stand-in
    /// puts them in its kept rows as listed.
    std::vector<SocialScoreRow> friends;

    static SocialStandInSettings Load();
};

/// The answer to a graph request or a feed share: an error text (empty on
/// success) and the answer's body, JSON text.
struct GraphResult {
    std::string error;
    std::string body;
};

enum class GraphMethod { GET, POST, DELETE };

/// A feed share as the game asks for it.
struct FeedShare {
    std::string toId, link, linkName, linkCaption, linkDescription, picture;
};

/// The answer to a log-in: an empty error means the player is logged in.
struct LoginResult {
    std::string error;
    bool cancelled = false;
};

/// The social-network SDK of this build: local, no network. Initialising and
/// logging in answer on the main loop a few frames later; a log-in succeeds
/// or is cancelled by its settings. Like the real SDK it keeps the log-in
/// between runs ("social_session.json" in the prefs folder, written
/// atomically), so an initialisation may find the player already logged in.
///
/// It serves the game's graph requests itself, as the network would: POST
/// "/<user>/scores?score=N", GET "/<app>/scores" (every player's row, best
/// first), GET and DELETE "/<user>/scores", and the feed share, answering
/// with the JSON bodies the network gives. The rows it keeps (the player's
/// and the friends') live in "social_scores.json" in the prefs folder, with
/// the posts made. Tests script answers of their own, errors and malformed
/// bodies included, per kind of request.
class SocialStandIn : public std::enable_shared_from_this<SocialStandIn> {
public:
    static constexpr const char* kSessionFile = "social_session.json";
    static constexpr const char* kScoresFile = "social_scores.json";

    SocialStandIn(std::shared_ptr<MainLoopQueue> mainLoop, SocialStandInSettings settings, std::filesystem::path folder);

    SocialStandInSettings& settings() { return settings_; }

    void Init(std::function<void()> onInited);
    void LogInWithPermissions(const std::string& permissions, std::function<void(const LoginResult&)> completion);
    void LogOut();

    bool IsInitialized() const { return initialized_; }
    bool IsLoggedIn() const { return initialized_ && loggedIn_; }
    /// The logged-in user's id; empty while nobody is logged in.
    std::string UserId() const { return IsLoggedIn() ? userId_ : std::string(); }
    const std::string& AppId() const { return settings_.appId; }

    /// A graph request, answered on the main loop a few frames later.
    void API(const std::string& path, GraphMethod method, std::function<void(const GraphResult&)> completion);
    /// A share on the player's feed, answered as API is.
    void Share(const FeedShare& share, std::function<void(const GraphResult&)> completion);

    /// The next request of a kind ("GET", "POST", "DELETE" or "FEED") gets
    /// this answer instead of its own, `frames` frames later (the settings'
    /// answerFrames when 0 or less); scripted answers of a kind go in order.
    void ScriptAnswer(const std::string& kind, GraphResult answer, int frames = 0);

    /// The kept rows, by user id.
    const std::map<std::string, SocialScoreRow>& rows() const { return rows_; }
    /// Puts a row in, or changes one (a friend who played on).
    void SetRow(SocialScoreRow row);
    /// The posts made, their descriptions in order.
    const std::vector<std::string>& posts() const { return posts_; }

    /// "Init", "LogIn publish_actions,email,user_friends", "LogOut",
    /// "GET /200000000000002/scores", "POST /100000000000001/scores?score=101",
    /// The latest calls (`kKeptCalls` at least): "DELETE /100000000000001/scores", "FEED".
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& call) const;

private:
    struct Scripted {
        GraphResult answer;
        int frames = 0;
    };
    void WriteSession() const;
    void ReadRows();
    void WriteRows() const;
    GraphResult Serve(const std::string& path, GraphMethod method);
    GraphResult ServeShare(const FeedShare& share);
    void Answer(const std::string& kind, std::function<GraphResult()> serve,
                std::function<void(const GraphResult&)> completion);

    std::shared_ptr<MainLoopQueue> mainLoop_;
    SocialStandInSettings settings_;
    std::filesystem::path folder_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string userId_;
    std::map<std::string, SocialScoreRow> rows_;
    std::vector<std::string> posts_;
    std::map<std::string, std::deque<Scripted>> scripted_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
