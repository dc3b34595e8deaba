#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/InstanceCache.h"
#include "core/progress/ProgressManager.h"
#include "menus/rewards/ShopWindowHost.h"
#include "race/RewardRule.h"

#include <functional>
#include <string>

namespace grumbold {

class InterfaceView;
class RaceManager;

/// The race HUD's controller: ties the race manager's events to the HUD,
/// opens the race (briefing hand-off and countdown into the state Race),
/// keeps the place and mission labels current, pauses and resumes, runs the
/// reward rule once per race and carries the result window's buttons.
class InterfaceModel : public engine::Component {
public:
    enum class VideoAdType { Default = 0, Booster = 1, Percents = 2 };

    static InterfaceModel* instance();

    engine::Handle<InterfaceView> view;
    bool T_first = false, T_missionWin = false, T_death = false;
    int T_firstPlaceCoins = 0, T_missionCoins = 0, T_collCoins = 0, T_enemiesCoins = 0, T_total = 0;
    /// The rivals killed, for the result window's "Kills" row (T_enemiesCoins is what they paid).
    int T_kills = 0;
    VideoAdType pVideoAd = VideoAdType::Default;

    RaceManager* raceManager();

    void ShowToDoList();
    void ShowResultView();
    void SetMissionProgressBar();
    void SetPositionProgressBar();

    /// Starts the countdown; only from the briefing (state ToDoList), so no
    /// second caller can start a second countdown.
    void OnButtonStartClick();
    void OnButtonPauseClick();
    void OnButtonResumeClick();
    void OnClickButtonCommonLeft();
    void OnClickButtonCommonRight();
    void OnClickButtonCommonNoAds();
    void OnButtonLevelsClick();
    void OnButtonLevelClickNoAds();
    /// Races the level again through the launch road; short of fuel, the
    /// shop window opens on its fuel panel over the race.
    void OnButtonRestartClick();
    /// The shop window's callback: keeps the record it changed.
    static void SaveProgress(ProgressManager::Game& game);
    void ShowVideoForCoins();
    void Vantor_OnFyberClosed(bool watched);
    void MoreGames() {}

    /// The share text of the race's result with the store link: "I have
    /// reached N coins in Grumbold! ..." with N the four paid amounts. Nothing
    /// is posted: the social stand-in has no wall. Returns the text.
    std::string PostFb();
    std::string PostTw();
    /// Runs the action when there is one (no interstitial is shown here).
    void ShowAd(const std::function<void()>& action);
    void cbShowVideoInster(bool) {}

    // Advertising callbacks. An ad on screen holds the race's sounds and music.
    void Vantor_OnAdOpened();
    void Vantor_OnAdClosed();
    /// A rewarded video's reward: as a watched video.
    void Vantor_OnVideoReward(const std::string& currencyName, const std::string& currencyId, int reward);
    void Vantor_OnFyberDissmissed() {}
    /// No video to show: nothing is pending any more, and the player is told.
    void VantorVideoIsNotAvailable(bool unused);

    /// The reward rule over the race's counters, applied to the progress:
    /// runs once per race.
    void CalculateResult();
    void CheckDeathmatches();
    /// What the rule reads now, from the race and the progress.
    RaceOutcome CurrentOutcome();

    static int GetMinutes(float seconds);
    static int GetSeconds(float seconds);
    static std::string FormatedTimeString(int seconds);
    static std::string FormatedTimeString(int minutes, int seconds);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine timeCheck();
    void Subscribe();
    void LeaveRace();

    static inline engine::InstanceCache<InterfaceModel> s_instance;
    engine::Handle<RaceManager> raceManager_;
    bool resultCalculated_ = false;
    bool countdownStarted_ = false;
    ShopWindowHost shop_;
};

}  // namespace grumbold
