#pragma once
#include "services/sdk/MainLoopQueue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

/// "social_standin.json" (see LoadStandInSettings).
struct SocialStandInSettings {
    static constexpr const char* kFileName = "social_standin.json";

    int answerFrames = 3;
    bool loginSucceeds = true;  ///< false: the player cancels every log-in
    std::string userId = "100000000000001";
    std::string appId = "200000000000002";

    static SocialStandInSettings Load();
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
class SocialStandIn : public std::enable_shared_from_this<SocialStandIn> {
public:
    static constexpr const char* kSessionFile = "social_session.json";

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

    /// "Init", "LogIn publish_actions,email,user_friends", "LogOut".
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& call) const;

private:
    void WriteSession() const;

    std::shared_ptr<MainLoopQueue> mainLoop_;
    SocialStandInSettings settings_;
    std::filesystem::path folder_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string userId_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
