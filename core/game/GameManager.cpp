/*
 * Runs the application's state changes and the services that hang on them. A state change goes
 * through Switch, which sets music, banner and time scale and then saves progress. Engine
 * callbacks raise a short touch guard when focus returns, and social log-in events lead to a
 * one-time reward. Waits, such as the one for a video's answer or for the level gallery, run as
 * routines on this component.
 */
#include "core/game/GameManager.h"

#include "core/audio/Audio.h"
#include "core/config/PriceConfig.h"
#include "core/game/Utilities.h"
#include "core/progress/Counters.h"
#include "core/progress/PrefKeys.h"
#include "core/progress/ProgressManager.h"
#include "core/time/DateFormat.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/imgui/Gui.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/backkey/EscQuitGame.h"
#include "menus/framework/dialogs/NoVideoAvailable.h"
#include "menus/rewards/GameEnergyLogic.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "devtools/debug/DebugTools.h"
#include "services/games/GameCenterWrapper.h"
#include "services/notifications/NotificationsWrapper.h"
#include "services/social/FBManager.h"

#include <limits>

engine::Handle<GameManager> GameManager::_game;

namespace {
void ShowBanner() {
    if (auto* ads = Ornis::src::AdsManager::Instance()) ads->ShowBanner();
}
void HideBanner() {
    if (auto* ads = Ornis::src::AdsManager::Instance()) ads->HideBanner();
}

// An invisible widget in front of every canvas: the guard's taps land on it
// and reach nothing behind.
engine::Object* MakeTouchCover(engine::World& world, engine::Object& parent) {
    // Parented to the manager's persistent object, so the cover outlives scene changes. The colour
    // has zero alpha: the image is there to take touches, not to be seen.
    auto* cover = world.CreateObject("TouchGuard", &parent);
    cover->AddComponent<engine::RectTransform>()->Stretch();
    cover->AddComponent<engine::Canvas>()->sortingOrder = std::numeric_limits<int>::max();
    cover->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    return cover;
}
}  // namespace

GameManager* GameManager::instance() {
    if (auto* live = _game.Get()) return live;
    auto* world = engine::World::Current();
    // The object is made persistent before the component is added, and `_game` then answers later
    // calls without building a second manager.
    auto* obj = world->CreateObject("_gameManager");
    world->DontDestroyOnLoad(obj);
    _game = obj->AddComponent<GameManager>();
    return _game.Get();
}

GameManager* GameManager::existing() { return _game.Get(); }

void GameManager::Start() {
    // Naming the transit scene is what lets LoadLevel go through it; with an empty name the base
    // class loads the target directly.
    preloaderSceneName("Preloader");
    gameObject().AddComponent<EscQuitGame>();
    world().screen().neverSleep = true;
    fbSubscription_ = FBManager::OnLogged().Add(this, [this](bool logged) { OnFBLogginIn(logged); });
    fbInitedSubscription_ = FBManager::OnInited().Add(this, [this] { OnFBInited(); });
    GameCenterWrapper::Init();
    Plonkar::DebugModule::OpenDebugFromStore();
}

void GameManager::OnDisable() {
    // The guard's routine stops with the manager; the guard must not outlive it.
    if (isResumed) SetTouchGuard(false);
}

void GameManager::OnDestroy() {
    // The handlers capture `this`, so they are taken off before the manager is gone. The base call
    // then drops the scene-loaded handler in the same way.
    FBManager::OnLogged().Remove(fbSubscription_);
    FBManager::OnInited().Remove(fbInitedSubscription_);
    GameCenterWrapper::OnAvailableSaveFound().Remove(cloudSaveSubscription_);
    GameManagerBase::OnDestroy();
    if (_game.Get() == this) _game.Reset();
}

void GameManager::OnStateChange(gameState gs) { Switch(gs, gs); }

// PrevState is handled by a nested call. From Shop, the outer call sets `currentState` to
// PrevState, then the inner one runs the Shop case and sets it back to Shop. The inner call also
// leaves `p_previousState` at PrevState, which is what the cloud check at the end of both calls
// sees.
void GameManager::Switch(gameState gs, gameState requested) {
    const gameState before = currentState;
    p_previousState = currentState;
    currentState = gs;
    engine::Trace::Emit("state", GameStateName(before) + " -> " + GameStateName(gs));
    auto& time = world().time();
    switch (gs) {
        case gameState::Menu:
            ShowBanner();
            // Started when no music is playing, so moving between the menu, the gallery and the
            // shop does not restart the track.
            if (!Audio::isBackgroundMusicPlaying()) Audio::PlayBackgroundMusic("music_interface");
            break;
        case gameState::Levels:
        case gameState::Shop:
            if (!Audio::isBackgroundMusicPlaying()) Audio::PlayBackgroundMusic("music_interface");
            ShowBanner();
            break;
        case gameState::CarSelect: ShowBanner(); break;
        case gameState::ToDoList:
            Audio::StopBackgroundMusic();
            ShowBanner();
            break;
        case gameState::Pause:
            Audio::PauseBackgroundMusic();
            Audio::Pause();
            // Stops scaled time; the Race and StartCounting cases set it back to 1. Routines that
            // must go on during a pause count unscaled time.
            time.timeScale = 0;
            ShowBanner();
            break;
        case gameState::Race:
            time.timeScale = 1;
            // Coming from Pause, the music and sounds held there go on where they were; from
            // another state the race track is started.
            if (p_previousState == gameState::Pause) {
                ShowBanner();
                if (!Audio::isBackgroundMusicPlaying()) Audio::ResumeBackgroundMusic();
                Audio::Resume();
            } else {
                Audio::PlayBackgroundMusic("music_gameplay");
            }
            break;
        case gameState::StartCounting: time.timeScale = 1; break;
        case gameState::Finish:
            Audio::StopBackgroundMusic();
            Audio::Stop();
            Audio::Play("game_finish_intro");
            HideBanner();
            break;
        case gameState::PrevState:
            // Back to the state that was current when this switch was asked for.
            if (before != gameState::PrevState) Switch(before, requested);
            // Runs after the nested switch, so the banner ends hidden even when the restored state
            // has just shown it.
            HideBanner();
            break;
        case gameState::None:
        case gameState::MainPreloader: break;  // nothing plays or shows before the menus
        default:
            engine::Log::Warning("GameManager: state " + GameStateName(gs) +
                                 " is not one the game knows; only the save is done");
            break;
    }
    // Reached by known and unknown states alike. The local save comes before the cloud snapshot,
    // and `p_previousState` here is the state being left.
    ProgressManager::SaveAll();
    if (p_previousState == gameState::Finish || p_previousState == gameState::Shop) GameCenterWrapper::SaveGameSave();
}

void GameManager::ShowVantorVideo(bool, std::function<void(bool)> callback) {
    if (auto* ads = Ornis::src::AdsManager::Instance()) ads->ShowVideoRewared(std::move(callback));
    else if (callback) callback(false);
}

int GameManager::GetNumRocket() const { return engine::Prefs::Current().GetInt(PrefKeys::kNumRocket, 0); }

void GameManager::SetNumRocket(int value) {
    engine::Prefs::Current().SetInt(PrefKeys::kNumRocket, value);
    engine::Prefs::Current().Save();
}

double GameManager::GetBitCoins(int n) const { return ProgressManager::instance().game().bitcoinsValue * n; }

std::string GameManager::GetTimeFistPlay() {
    auto& prefs = engine::Prefs::Current();
    std::string stored = prefs.GetString(PrefKeys::kFirstPlayDate);
    // An empty string counts as not yet written. Once stored, the text is returned as it stands,
    // so later calls do not ask the time source.
    if (!stored.empty()) return stored;
    std::string text = grumbold::DateFormat::Format(WorldTimeAPI::GetCurrentDateTime(), grumbold::DateFormat::kGeneral);
    prefs.SetString(PrefKeys::kFirstPlayDate, text);
    prefs.Save();
    return text;
}

void GameManager::PauseAudio() {
    // The pause comes one second after the call, on a routine of the manager, which is created
    // here if there is none.
    if (auto* gm = instance())
        gm->StartRoutine(gm->waitAndCall(1.0f, [] {
            Audio::PauseBackgroundMusic();
            Audio::Pause();
        }));
}

void GameManager::ResumeAudio() {
    Audio::ResumeBackgroundMusic();
    Audio::Resume();
}

// Counts unscaled time, so it also ends while the game is paused. With frames of 0.25 s, a wait of
// 1 s calls back after the fourth frame; a wait of 0 or less calls back without waiting for a
// frame.
engine::Routine GameManager::waitAndCall(float seconds, std::function<void()> callback) {
    double rest = seconds;
    while (rest > 0) {
        co_await engine::NextFrame();
        rest -= world().time().unscaledDeltaTime;
    }
    if (callback) callback();
}

int GameManager::RandomMusic() const { return engine::Random::Shared().Range(1, 6); }

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // Focus back again within the guard: the guard's frames count anew.
    StopRoutine(resumeRoutine_);
    // The id is kept so that the next focus can stop this run; otherwise the older routine would
    // lower the guard before the newer one had counted its five frames.
    resumeRoutine_ = StartRoutine(IResumeApp());
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) NotificationsWrapper::ClearAll();
}

engine::Routine GameManager::IResumeApp() {
    SetTouchGuard(true);
    // Counted in frames, not seconds, so a paused time scale or one long frame does not change how
    // many frames the guard covers.
    for (int i = 0; i < 5; ++i) co_await engine::NextFrame();
    SetTouchGuard(false);
}

void GameManager::SetTouchGuard(bool up) {
    isResumed = up;
    // The debug GUI hears of the guard before its pass: a button drawn in
    // the pass could only take what the controls drawn before it left.
    if (auto* gui = world().GetSubsystem<engine::GuiSystem>()) gui->pressesHeld = up;
    // The cover is built the first time the guard goes up and then switched on and off. Lowering a
    // guard that was never raised finds no cover and creates none.
    if (up && !touchCover_.Get()) touchCover_ = MakeTouchCover(world(), gameObject());
    if (auto* cover = touchCover_.Get()) cover->SetActive(up);
}

void GameManager::OnGUI() {
    if (!isResumed) return;
    // The guard shows as a button over the whole screen.
    const auto& screen = world().screen();
    // The rectangle overlaps the screen's edges: at a width of 1000 it runs from -100 to 1100. The
    // button's result is dropped, since taking the press is all it is for.
    engine::GUI::Button({-100.0f, -100.0f, screen.width * 1.2f, screen.height * 1.2f}, "");
}

void GameManager::OnFBLogginIn(bool loggedIn) {
    if (loggedIn) PayFirstLogIn();
}

void GameManager::OnFBInited() {
    // The social network keeps a log-in between runs on its own: a run that
    // ended after it had kept one and before the gift reached the store is
    // paid now.
    if (FBManager::isLogged()) PayFirstLogIn();
}

void GameManager::PayFirstLogIn() {
    auto& progress = ProgressManager::instance();
    auto& facebook = progress.facebook();
    // Without an id to keep, a later log-in would be paid again.
    if (!facebook.fb_id().empty() || FBManager::UserId().empty()) return;
    Ornis::AnalyticsManager::LogEvent("facebook", "logged", Utilities::ActiveLevelNumberGlobalString(), -1);
    // A stored id is what marks the gift as paid. Both the log-in event and the start-up check may
    // arrive in one run, and the second then returns at the test above.
    facebook.p_fb_id = FBManager::UserId();
    facebook.p_fb_freeSpin = 1;
    GameEnergyLogic::Reset();
    progress::AddTo(progress.game().currency, PriceConfig::instance().facebook.FirstLoginReward);
    // The id that says the gift was paid and the gift itself reach the store
    // in one save, at once: a run ended in the gallery keeps both.
    ProgressManager::SaveAll();
}

engine::Routine GameManager::WaitAnConnetToGamecenter() {
    co_await engine::NextFrame();
    // Checked a frame after the call; without found progress no handler is added and the routine
    // just waits its second.
    if (ProgressManager::instance().game().foundProgress) {
        // Once: a second wait must not offer the cloud progress twice.
        GameCenterWrapper::OnAvailableSaveFound().Remove(cloudSaveSubscription_);
        cloudSaveSubscription_ = GameCenterWrapper::OnAvailableSaveFound().Add(this, [this] { OnAvailableSaveFound(); });
    }
    co_await engine::WaitSeconds(1);
}

void GameManager::OnAvailableSaveFound() { StartRoutine(ILoadCloudSave()); }

engine::Routine GameManager::ILoadCloudSave() {
    // A save found during a race, for instance, is held back until `currentState` becomes Levels,
    // so the offer does not appear over play.
    co_await engine::WaitUntil([this] { return currentState == gameState::Levels; });
    GameCenterWrapper::ShowCloudProgress();
}

engine::Routine GameManager::checkNoVideo() {
    double rest = 2;
    while (rest > 0) {
        co_await engine::NextFrame();
        rest -= world().time().unscaledDeltaTime;
    }
    // Cleared before the action runs: the action may start a new wait, whose id must not be
    // overwritten, or end the wait, which must not stop this very routine.
    iCheckVideo = 0;
    TellNoVideo();
}

// An answer from the video ends the two-second wait, so neither the pop-up nor the stored action
// follows from it.
void GameManager::Vantor_OnVideoReward(const std::string&, const std::string&, int) { StopCheckVideo(); }

void GameManager::Vantor_OnNoVideo() {
    // The timer is stopped first, or it would run out later and tell the player a second time.
    StopCheckVideo();
    TellNoVideo();
}

void GameManager::StopCheckVideo() {
    if (iCheckVideo) StopRoutine(iCheckVideo);
    iCheckVideo = 0;
}

void GameManager::TellNoVideo() {
    // Taken before anything runs: the action is for this one wait only.
    const bool show = pShowNoVideoWindow;
    // A moved-from std::function is left in an unspecified state, hence the explicit reset below.
    // Both fields are cleared before the calls, so values the action sets for a new wait survive.
    auto action = std::move(pOnNoVideoAction);
    pShowNoVideoWindow = false;
    pOnNoVideoAction = nullptr;
    if (show) NoVideoAvailable::Show();
    if (action) action();
}
