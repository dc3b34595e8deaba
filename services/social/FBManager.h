#pragma once
#include "services/Event.h"
#include "services/social/FBUserScore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The social network: initialisation, log-in, the game's score rows of the
/// player and the player's friends, the progress score submitted and
/// deleted, the feed post and the profile pictures. Answers arrive on the
/// main loop some frames after the request; each request's end is traced as
/// `social CALL true|false|error`.
///
/// Ids from the network (the user's, the friends', the application's) enter
/// a graph path or a picture link only when they are all digits, and
/// percent-encoded; a row with another id, or whose score is not a 32-bit
/// number, is left out with a log line.
class FBManager {
public:
    static constexpr const char* kPermissions = "publish_actions,email,user_friends";
    static constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.grumbold.trucks";
    static constexpr const char* kShareLinkName = "Download on GooglePlay";
    static constexpr const char* kShareCaption = "Grumbold";
    static constexpr const char* kSharePicture = "https://grumbold.example/share.png";

    using UserScore = std::shared_ptr<FBUserScore>;

    // The handlers of the events below.
    using DelOnFBInited = std::function<void()>;
    using DelOnFbLoggedIn = std::function<void(bool isLogged)>;
    using DelUserScoresRequest = std::function<void(bool success)>;
    using DelOnUserImageLoaded = std::function<void(const UserScore& u)>;

    /// The SDK finished initialising.
    static services::EventOf<DelOnFBInited>& OnInited();
    /// A log-in attempt ended (true: logged in), or the player logged out (false).
    static services::EventOf<DelOnFbLoggedIn>& OnLogged();
    /// The player's own rows, the game's rows, a submission, a deletion, a post ended.
    static services::EventOf<DelUserScoresRequest>& OnUserScoresLoaded();
    static services::EventOf<DelUserScoresRequest>& OnAppScoresLoaded();
    static services::EventOf<DelUserScoresRequest>& OnUserScoreSubmited();
    static services::EventOf<DelUserScoresRequest>& OnUserScoreDeleted();
    static services::EventOf<DelUserScoresRequest>& OnPostComplete();
    /// The picture of a row arrived.
    static services::EventOf<DelOnUserImageLoaded>& OnUserImageLoaded();

    static bool isInited();
    static bool isLogged();
    /// The SDK's current user id; empty while nobody is logged in.
    static std::string UserId();
    /// The SDK's application id.
    static std::string AppId();

    /// The score last sent; 0 after a successful deletion.
    static int& lastSubmitedScore();
    /// Every row known in this process, the player's own included: one per
    /// user, in the order first seen. Screens hold the same rows.
    static std::vector<UserScore>& users();
    /// The friends the player has just passed (see SubmitScore).
    static std::vector<UserScore>& usersCanBeat();

    /// The progress score: the furthest open level of packs 1 to 4, levels
    /// 1 to 9, as pack * 100 + level; 101 for a fresh profile.
    static int GetLastAvailableScore();

    /// Asks the SDK to initialise.
    static void Init();
    /// Before the SDK is initialised this only initialises it (a later call
    /// logs in); afterwards it asks for the log-in, whose answer raises OnLogged.
    static void LogIn();
    /// Logs out and raises OnLogged with false, initialised or not.
    static void LogOut();
    /// Sends the player's score. When it rises above the player's row,
    /// `usersCanBeat` becomes the friends who held the old score.
    static void SubmitScore(int score);
    static void LoadAppScores();
    static void LoadPlayerScores();
    static void DeletePlayerScores();
    /// Records a row: a new user is appended, a known one takes the score only.
    static void AddToUserScores(const UserScore& score);
    static void AddToAppScores(const UserScore& score) { AddToUserScores(score); }
    /// Shares the game's store link on the player's feed with `text`.
    static void Post(const std::string& text);

    /// Whether an id from the network may enter a path or a link: 1 to 32 digits.
    static bool IsSafeId(const std::string& id);
};
