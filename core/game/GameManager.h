#pragma once
#include "core/game/GameManagerBase.h"
#include "core/game/GameState.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

/// The one application-wide controller, on the persistent object
/// "_gameManager": the application state with its music, banner and time
/// scale rules, the scene loader, the touch guard after focus returns, the
/// first social log-in reward and the single road to a rewarded video.
class GameManager : public GameManagerBase {
public:
    using gameState = ::gameState;

    static GameManager* instance();
    /// The manager if one exists; never creates it.
    static GameManager* existing();

    gameState currentState = gameState::None;
    gameState previousState() const { return p_previousState; }
    bool isResumed = false;
    /// The wait for a video's answer: whether its end shows the no-video
    /// pop-up, what it runs then, and the running wait (0 for none).
    bool pShowNoVideoWindow = false;
    std::function<void()> pOnNoVideoAction;
    engine::RoutineId iCheckVideo = 0;

    /// Switches the state: sets music, banner and time scale, saves the whole
    /// progress and, leaving Finish or Shop, hands it to the cloud snapshot.
    void OnStateChange(gameState gs);
    void LoadLevel(const std::string& name, bool showTransit) override { GameManagerBase::LoadLevel(name, showTransit); }
    /// Asks for a rewarded video; the callback gets true once it was earned.
    void ShowVantorVideo(bool showNoVideo, std::function<void(bool)> callback);

    int GetNumRocket() const;
    void SetNumRocket(int value);
    double GetBitCoins(int n) const;
    /// The first-play date, written once from the time source.
    std::string GetTimeFistPlay();

    static void PauseAudio();
    static void ResumeAudio();
    engine::Routine waitAndCall(float seconds, std::function<void()> callback);
    int RandomMusic() const;
    void MoreGames() {}
    void ShowRewaredInster(const std::function<void(bool)>& callback) { callback(true); }
    void VantorVideoIsNotAvailable() {}

    /// After a frame, with progress found, listens for a cloud save; then waits a second.
    engine::Routine WaitAnConnetToGamecenter();
    /// Offers the cloud progress once the level gallery is up.
    void OnAvailableSaveFound();
    engine::Routine ILoadCloudSave();
    /// Two seconds of real time without an answer from the video: the
    /// no-video pop-up (when asked for) and the action.
    engine::Routine checkNoVideo();
    // The video's answers: each ends the wait.
    void Vantor_OnFyberDissmissed() { StopCheckVideo(); }
    void Vantor_OnFyberClosed() { StopCheckVideo(); }
    void Vantor_OnVideoReward(const std::string& currencyName, const std::string& currencyId, int reward);
    void Vantor_OnAdOpened() { StopCheckVideo(); }
    /// Ends the wait and tells the player at once.
    void Vantor_OnNoVideo();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnGUI() override;

    /// The first social log-in reward (subscribed to the log-in event).
    void OnFBLogginIn(bool loggedIn);
    /// The same reward for a log-in the social network kept from an earlier
    /// run that ended before the reward was stored.
    void OnFBInited();

private:
    void Switch(gameState gs, gameState requested);
    engine::Routine IResumeApp();
    /// Raises or lowers the touch guard over the widgets and the debug GUI.
    void SetTouchGuard(bool up);
    void StopCheckVideo();
    void TellNoVideo();
    /// Pays the first log-in's coins, free spin and larger fuel tank once
    /// per profile, in one save with the social id that marks it paid.
    void PayFirstLogIn();

    static engine::Handle<GameManager> _game;
    gameState p_previousState = gameState::None;
    int fbSubscription_ = 0;
    int fbInitedSubscription_ = 0;
    int cloudSaveSubscription_ = 0;
    engine::RoutineId resumeRoutine_ = 0;
    engine::Handle<engine::Object> touchCover_;
};
