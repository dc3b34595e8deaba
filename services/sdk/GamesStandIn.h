#pragma once
#include "services/sdk/CallLog.h"
#include "services/sdk/MainLoopQueue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// "games_standin.json" (see LoadStandInSettings).
struct GamesStandInSettings {
    static constexpr const char* kFileName = "games_standin.json";

    int answerFrames = 3;
    bool authSucceeds = true;
    std::string playerId = "g-standin-player";

    static GamesStandInSettings Load();
};

/// The platform games service of this build. It keeps what the service would
/// keep for the signed-in player, in "games_service.json" in the prefs folder
/// (rewritten atomically on every change): each achievement's best reported
/// progress, each leaderboard's best score, and the saved games. Reports made
/// before the player is signed in are refused, as the service refuses them.
/// Answers come on the main loop, a few frames after the request.
class GamesStandIn : public std::enable_shared_from_this<GamesStandIn> {
public:
    static constexpr const char* kFileName = "games_service.json";

    GamesStandIn(std::shared_ptr<MainLoopQueue> mainLoop, GamesStandInSettings settings, std::filesystem::path folder);

    GamesStandInSettings& settings() { return settings_; }

    void Activate();
    /// The player is signed in from the moment a true answer arrives.
    void Authenticate(std::function<void(bool)> answer);
    bool authenticated() const { return authenticated_; }
    const std::string& playerId() const { return settings_.playerId; }

    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> answer = {});
    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> answer = {});
    void ShowLeaderboardsUI();
    void ShowAchievementsUI();
    void ResetAchievements();
    void ResetLeaderboards();
    void CommitSavedGame(const std::string& name, const std::string& data, std::function<void(bool)> answer = {});
    std::optional<std::string> SavedGame(const std::string& name) const;

    // -- what the service keeps --
    /// Best progress in percent per achievement id.
    const std::map<std::string, double>& achievements() const { return achievements_; }
    bool IsUnlocked(const std::string& achievementId) const;
    /// Best score per leaderboard id.
    const std::map<std::string, std::int64_t>& bestScores() const { return scores_; }
    /// The latest calls (`kKeptCalls` at least): "Activate", "Authenticate", "ReportProgress ID 100", "ReportScore ID 42", "ShowLeaderboardsUI" ...
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& call) const;
    std::filesystem::path file() const;

private:
    void Answer(std::function<void(bool)> answer, bool ok);
    void Write() const;

    std::shared_ptr<MainLoopQueue> mainLoop_;
    GamesStandInSettings settings_;
    std::filesystem::path folder_;
    bool activated_ = false;
    bool authenticated_ = false;
    std::map<std::string, double> achievements_;
    std::map<std::string, std::int64_t> scores_;
    std::map<std::string, std::string> savedGames_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
