#pragma once
#include "engine/resources/Picture.h"
#include "engine/routine/Routine.h"
#include "services/Event.h"

#include <functional>
#include <string>
#include <vector>

/// The platform games service: sign-in at start-up, achievements unlocked at
/// fixed thresholds of the game's statistics, two leaderboards, the service's
/// own screens, and the cloud snapshot of the progress records. Reports are
/// fire-and-forget: the service's answers are ignored.
class GameCenterWrapper {
public:
    enum class AchievementType {
        ROCKETEER = 0,
        HUNTER = 1,
        STRONGMAN = 2,
        VALIANT = 3,
        UNSTOPPABLE = 4,
        DECUMAN = 5,
        JUGGERNAUT = 6,
        FLIPPER = 7,
        ACE = 8,
        TRAINE_MECHANIC = 9,
        JUNIOR_MECHANIC = 10,
        SENIOR_MECHANIC = 11,
        CHAMPION = 12,
        MAGNAT = 13,
        ROAD_ROLLER = 14,
        BULLDOZER = 15,
        BERSERKER = 16,
        SURVIVOR = 17,
    };

    struct Achievement {
        AchievementType Type;
        std::string Id;
        int Value;  ///< the statistic's value that unlocks it
    };

    static const std::string LEADERBOARD_HIGHSCORE;
    static const std::string LEADERBOARD_KILLS;
    static const std::string ACH_ROCKETEER, ACH_HUNTER, ACH_STRONGMAN, ACH_VALIANT, ACH_UNSTOPPABLE, ACH_DECUMAN,
        ACH_JUGGERNAUT, ACH_FLIPPER, ACH_ACE, ACH_TRAINE_MECHANIC, ACH_JUNIOR_MECHANIC, ACH_SENIOR_MECHANIC,
        ACH_CHAMPION, ACH_MAGNAT, ACH_ROAD_ROLLER, ACH_BULLDOZER, ACH_BERSERKER, ACH_SURVIVOR;
    /// The achievement table, one entry per type, in the enumeration's order.
    static const std::vector<Achievement>& achievements();

    /// The name under which the cloud snapshot is kept in the saved games.
    static constexpr const char* kSavedGameName = "progress";

    /// What the wrapper needs of the progress records; the game wires these.
    /// Unwired, the player counts as not logged in to the service.
    struct Hooks {
        std::function<bool()> loginToGp;                ///< the Game record's loginToGp
        std::function<std::string()> cloudSnapshotXml;  ///< the XML text of a snapshot of the progress records
        std::function<void(int levelNum, int coins)> showCloudProgress;  ///< opens the cloud prompt
        std::function<void(const std::string& snapshotXml)> replaceLocalSave;  ///< applies a snapshot, reloads
    };
    static Hooks& hooks();

    /// Once per game: activates the service and, when the preference
    /// "GP_CONNENTED" (default 1) is above 0, signs the player in.
    static void Init();
    static void Connect();
    static bool isLoggedIn();
    static void SetIsLoggedIn(bool value);

    /// Unlocks the type's achievement when `currentValue` has reached its
    /// threshold; every such call reports again. Unknown types do nothing.
    static void AchievementUpdate(AchievementType type, int currentValue);
    static void LeaderboardHighscoreSubmit(int newValue);
    static void LeaderboardKillsSubmit(int newValue);
    static void LeaderboardUIShow();
    static void AchievementsShow();
    /// Clear what the service keeps for the player (cheat menu).
    static void LeaderboardsReset();
    static void AchievementsReset();
    static void ShowGAmeSavesUI();

    /// With loginToGp set: logs "SaveGameSave" and keeps the snapshot of the
    /// progress records in the service's saved game kSavedGameName.
    static void SaveGameSave();
    /// A routine for the start-up: waits, frame by frame, for loginToGp, then LoadGameSaves.
    static engine::Routine WaitForGameCenter();
    static void LoadGameSaves();
    static void OpenSavedGame(const std::string& filename);
    static void ShowCloudProgress();
    /// Applies a snapshot loaded from the cloud; with none loaded, nothing.
    static void ReplaceLocalSaveFromCloud();

    /// What a handler of OnAvailableSaveFound is: no arguments.
    using DelAvailableSaveFound = services::Event<>::Handler;
    /// A cloud save was found; nothing raises it yet.
    static services::Event<>& OnAvailableSaveFound();
    /// The screen as last drawn, 1024 x 700 pixels from its bottom-left
    /// corner (clear where the screen is smaller); nothing calls it.
    static engine::Picture getScreenshot();
    static constexpr int kScreenshotWidth = 1024, kScreenshotHeight = 700;
    static int loadedLevelNum();
    static int loadedLevelCoins();
};
