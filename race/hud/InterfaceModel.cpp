/*
 * Ties the race's events to the HUD and settles the finished race once. Start subscribes to the
 * race manager, shows the briefing and fills the labels; the start button hands over to the view's
 * countdown, and race events later refresh the place, mission and coin labels. CalculateResult
 * turns the race's counters into a reward, stores it and leaves the outcome in the T_ fields, so
 * it has to run before the result window is shown. The game manager's state decides what the
 * shared left and right buttons do.
 */
#include "race/hud/InterfaceModel.h"

#include "race/hud/NumberCarPosition.h"

#include "core/audio/Audio.h"
#include "core/config/PriceConfig.h"
#include "core/game/GameManager.h"
#include "core/game/SceneRoad.h"
#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Text.h"
#include "menus/launch/RaceLaunch.h"
#include "race/RaceManager.h"
#include "race/hud/InterfaceView.h"
#include "race/hud/NumberCarPosition.h"
#include "race/windows/CanvasWindows.h"
#include "race/windows/ChallengeProgress.h"
#include "race/windows/LevelBooster.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/games/GameCenterWrapper.h"
#include "vehicles/Car2DController.h"

#include <cmath>
#include <cstdio>

namespace grumbold {

namespace {

using Mission = SerializableClasses::LevelData::Mission;
const engine::Color kGreen = engine::Color::Bytes(90, 230, 90);
const engine::Color kRed = engine::Color::Bytes(240, 70, 60);

GameManager* Manager() { return GameManager::instance(); }

// With no game manager the state reads None. The button handlers have no case for it and the start
// and focus checks do not match it, so a click does nothing.
gameState CurrentState() {
    auto* gm = GameManager::existing();
    return gm ? gm->currentState : gameState::None;
}

std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Fixed2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

const char* Flag(bool b) { return b ? "1" : "0"; }

}  // namespace

InterfaceModel* InterfaceModel::instance() {
    return s_instance.Get([](engine::World& world) { return world.FindObjectOfType<InterfaceModel>(); });
}

// Looks the race manager up again when the handle has come up empty; callers can still get null
// and have to check for it.
RaceManager* InterfaceModel::raceManager() {
    if (auto* r = raceManager_.Get()) return r;
    raceManager_ = RaceManager::instance();
    return raceManager_.Get();
}

void InterfaceModel::OnEnable() { s_instance.Remember(world(), this); }

void InterfaceModel::OnDestroy() { s_instance.Forget(); }

// The handlers capture handles, not pointers: the race manager keeps them and may fire after the
// HUD is gone, and then Get yields null and the event is dropped.
void InterfaceModel::Subscribe() {
    auto* race = raceManager();
    if (!race) return;
    engine::Handle<InterfaceModel> self(this);
    race->onShowToDoList.Add([self] {
        if (auto* m = self.Get()) m->ShowToDoList();
    });
    race->onShowResult.Add([self] {
        if (auto* m = self.Get()) m->ShowResultView();
    });
    race->OnMissionProgressUpdate.Add([self] {
        if (auto* m = self.Get()) m->SetMissionProgressBar();
    });
    race->OnPositionProgressUpdate.Add([self] {
        if (auto* m = self.Get()) m->SetPositionProgressBar();
    });
    // The coin and bonus events go straight to the view and bypass the model. The handle is copied
    // here, so view has to be assigned before Start; a view set later would not receive them.
    engine::Handle<InterfaceView> v = view;
    race->UpdateCoinLAbelEvent.Add([v](int coins) {
        if (auto* view = v.Get()) view->SetCoin(coins);
    });
    race->OnShowBonusMessage.Add([v](const std::string& text, AnimStyle style) {
        if (auto* view = v.Get()) view->SetBonusMessage(text, style);
    });
}

void InterfaceModel::Start() {
    auto* race = raceManager();
    // A race that could not be set up has left for the gallery already.
    if (!race || !race->setUpDone()) return;
    Subscribe();
    auto& progress = ProgressManager::instance();
    if (auto* windows = CanvasWindows::instance())
        windows->Init(progress.levels().activePack, static_cast<int>(race->levelData.mission));
    ShowToDoList();
    auto* v = view.Get();
    auto& settings = progress.settings();
    // A challenge replaces the level's mission in the mission box: the icons go off, then the
    // first kind flag set, in the order coins, cups, flips, kills, picks the one shown. Its count
    // is filled in by Update, so only the place label is written here.
    if (settings.chalengesStart) {
        if (v) {
            for (auto* o : v->MissionProgressIcon.All()) o->SetActive(false);
            auto& i = v->MissionProgressIcon;
            engine::Object* shown = settings.StartMissionsCoin    ? i.Coins.Get()
                                    : settings.StartMissionsCups  ? i.WinRaces.Get()
                                    : settings.StartMissionsFlips ? i.Flips.Get()
                                    : settings.StartMissionsKils  ? i.Kills.Get()
                                                                  : nullptr;
            if (shown) shown->SetActive(true);
        }
        SetPositionProgressBar();
    } else {
        SetPositionProgressBar();
        SetMissionProgressBar();
        if (v) v->SetMissionIcon(race->levelData.mission);
    }
    if (v) v->CheckControlls();
    if (race->levelData.mission == Mission::Time) StartRoutine(timeCheck());
}

void InterfaceModel::ShowToDoList() {
    auto* race = raceManager();
    if (!race) return;
    if (auto* gm = Manager()) gm->OnStateChange(gameState::ToDoList);
    auto& info = ProgressManager::instance().levels().Pack().Level();
    if (auto* v = view.Get())
        v->InitToDoList(info.isFirstPlace, info.isMissionWin, SerializableClasses::MissionName(race->levelData.mission),
                        static_cast<int>(race->levelData.target));
}

void InterfaceModel::OnButtonStartClick() {
    // Only the briefing opens the countdown: the back key, the briefing step
    // and a second caller must not start a second one.
    if (CurrentState() != gameState::ToDoList || countdownStarted_) return;
    countdownStarted_ = true;
    if (auto* gm = Manager()) gm->OnStateChange(gameState::StartCounting);
    Audio::Play("car_gas");
    auto* v = view.Get();
    if (!v) return;
    v->HideToDoList();
    v->ShowInterfaceBtns();
    StartRoutine(v->StartCounting());
    // A race opened in a window that has already lost the focus waits in
    // the pause window from its first digit.
    if (world().applicationPaused()) OnButtonPauseClick();
}

void InterfaceModel::SetPositionProgressBar() {
    auto* race = raceManager();
    auto* v = view.Get();
    if (!race || !v) return;
    if (auto* t = v->positionLable.Get()) {
        t->text = std::to_string(race->position()) + "/" + std::to_string(race->totalCars());
        t->color = race->position() == 1 ? kGreen : engine::Color::White();
    }
}

void InterfaceModel::SetMissionProgressBar() {
    // In a challenge Update writes this same label; without the early return the mission's count
    // and the challenge's would overwrite each other.
    if (ProgressManager::instance().settings().chalengesStart) return;
    auto* race = raceManager();
    auto* v = view.Get();
    if (!race || !v) return;
    auto* label = v->MissionProgressLabel.Get();
    if (!label) return;
    const auto& level = race->levelData;
    const int target = static_cast<int>(level.target);
    // With a target of 3, two coins give "2/3" and the third gives "3/3" in green. Below the
    // target the colour is left as it is.
    auto counter = [&](int value) {
        label->text = std::to_string(value) + "/" + std::to_string(target);
        if (level.target <= static_cast<float>(value)) label->color = kGreen;
    };
    switch (level.mission) {
        case Mission::Coins: counter(race->coins); break;
        case Mission::Kills:
        case Mission::KillBoss: counter(race->enemiesKilled); break;
        case Mission::Flips: counter(race->flipsCount); break;
        case Mission::Ram: counter(race->enemiesRammed); break;
        case Mission::Obstacles: counter(race->obstaclesCrashed); break;
        case Mission::Place:
            // The place itself ("3rd"), green within the places the mission
            // asks for: a place is no count toward a target.
            label->text = PlaceText(race->position());
            // A target of 3 is green for places 1 to 3 and white from 4 on; both colours are set
            // because a place can get worse again.
            label->color = level.target >= static_cast<float>(race->position()) ? kGreen : engine::Color::White();
            break;
        case Mission::Time: {
            const float remaining = race->totalTime - race->timeElapsed();
            // The fraction is cut off, so 65.9 seconds left read "01:05" and the last 0.9 already
            // read "00:00". Red waits until the time is really used up, which can be up to a
            // second after the zeros appear.
            label->text = FormatedTimeString(remaining > 0 ? static_cast<int>(remaining) : 0);
            if (remaining <= 0) label->color = kRed;
            break;
        }
        case Mission::Demolisher: label->text.clear(); break;
    }
}

// Redraws the clock once a second. The label is refreshed before the end check, so the last pass
// of a mission race still writes "00:00" in red before the routine ends.
engine::Routine InterfaceModel::timeCheck() {
    for (;;) {
        auto* race = raceManager();
        if (!race) co_return;
        const float remaining = race->totalTime - race->timeElapsed();
        SetMissionProgressBar();
        if (remaining <= 0) co_return;
        co_await engine::WaitSeconds(1);
    }
}

// Polls the challenge's count, since SetMissionProgressBar stays out in that mode. It stops once
// the race is finished, which leaves the last count standing; with no progress to report the label
// is untouched.
void InterfaceModel::Update() {
    auto& settings = ProgressManager::instance().settings();
    if (!settings.chalengesStart) return;
    auto* race = raceManager();
    auto* v = view.Get();
    if (!race || !v) return;
    if (race->isFinished) return;
    const auto progress = ChallengeProgress(settings, {race->coins, race->flipsCount, race->enemiesKilled});
    if (!progress) return;
    // The challenge's count stands in the mission box, beside its kind's
    // icon; the coin box keeps counting the race's coins and the place box
    // the place.
    if (auto* t = v->MissionProgressLabel.Get())
        t->text = std::to_string(*progress) + "/" + std::to_string(ActiveChallenge(settings).kilkist);
}

void InterfaceModel::OnButtonPauseClick() {
    if (auto* gm = Manager()) gm->OnStateChange(gameState::Pause);
    if (auto* v = view.Get()) v->Pause();
}

void InterfaceModel::OnButtonResumeClick() {
    if (auto* gm = Manager()) {
        // The previous state rather than a fixed Race, since a pause can begin in StartCounting
        // too and has to lead back to it.
        gm->OnStateChange(gm->previousState());
        gm->TogglePause(false);
    }
    if (auto* v = view.Get()) v->Resume();
    Audio::Resume();
}

void InterfaceModel::OnApplicationPause(bool paused) {
    if (paused) {
        // A window that loses the focus (a phone's suspend) stops the race
        // and its countdown at once, as the back key does; only the pause
        // window's resume lets it go on, not the focus coming back.
        const gameState state = CurrentState();
        if (state == gameState::Race || state == gameState::StartCounting) OnButtonPauseClick();
        return;
    }
    // The focus is back. If the race has started and time still moves, nothing held it on the way
    // out, so the pause window opens now; with timeScale at 0 the time already stands still.
    auto* race = raceManager();
    if (race && race->isStarted() && world().time().timeScale > 0) OnButtonPauseClick();
}

// One button with several meanings: left leaves from the briefing and the pause window but races
// again after the finish, where the right button does the leaving. Other states, such as the
// countdown, ignore the click.
void InterfaceModel::OnClickButtonCommonLeft() {
    switch (CurrentState()) {
        case gameState::ToDoList:
        case gameState::Pause: OnButtonLevelsClick(); break;
        case gameState::Finish: OnButtonRestartClick(); break;
        default: break;
    }
}

void InterfaceModel::OnClickButtonCommonRight() {
    switch (CurrentState()) {
        case gameState::ToDoList: OnButtonStartClick(); break;
        case gameState::Pause: OnButtonResumeClick(); break;
        case gameState::Finish: OnButtonLevelsClick(); break;
        default: break;
    }
}

void InterfaceModel::OnClickButtonCommonNoAds() {
    switch (CurrentState()) {
        case gameState::ToDoList: OnButtonStartClick(); break;
        case gameState::Pause: OnButtonResumeClick(); break;
        case gameState::Finish:
            if (!ProgressManager::instance().game().useBoosterVideo) OnButtonLevelClickNoAds();
            else OnButtonLevelsClick();
            break;
        default: break;
    }
}

void InterfaceModel::OnButtonLevelsClick() { LeaveRace(); }
void InterfaceModel::OnButtonLevelClickNoAds() { LeaveRace(); }

// Shared way out for the level buttons. The T_ flags start false and CalculateResult fills them,
// so leaving from the briefing or the pause window before that counts as not won.
void InterfaceModel::LeaveRace() {
    auto& progress = ProgressManager::instance();
    const bool garageNext = progress.tutorial().tutorRace() == 1 && progress.tutorial().tutorShop() == 0;
    const bool won = (T_first || T_missionWin) && !T_death;
    Audio::Stop();
    // The result is captured by value, so the callback does not touch this component, which may be
    // gone by the time it runs. Clearing useBoosterVideo keeps a watched video from counting for
    // the next race as well.
    SceneRoad::Leave(garageNext ? "ShopNew 2" : "Levels", true, [won] {
        auto& game = ProgressManager::instance().game();
        game.activeLevelSelected = false;
        if (won) ProgressManager::SetNextLevelAsCurrent();
        game.useBoosterVideo = false;
    });
}

void InterfaceModel::OnButtonRestartClick() {
    const auto& levels = ProgressManager::instance().levels();
    const auto* active = world().scenes().GetActiveScene();
    RaceLaunch::Request request;
    request.scene = active ? active->name : std::string();
    request.pack = levels.activePack;
    request.level = levels.activeLevel;
    request.payment = RaceLaunch::PaymentFor(levels.activePack);
    request.engineSound = false;
    request.interstitial = false;
    // Plain copies, so the callback reports the level that was raced even if the selection has
    // changed by then. Level 4 of pack 2 is logged as "2_4".
    const int pack = levels.activePack, levelInPack = levels.activeLevel;
    request.beforeLoad = [pack, levelInPack] {
        LevelBooster::LevelLose(pack, levelInPack);
        Ornis::AnalyticsManager::LogEvent("level_restart", std::to_string(pack) + "_" + std::to_string(levelInPack),
                                          "", -1);
        Audio::Stop();
    };
    engine::Handle<InterfaceModel> self(this);
    request.onShortOfFuel = [self] {
        if (auto* m = self.Get()) m->shop_.Show(*m, false, &InterfaceModel::SaveProgress);
    };
    RaceLaunch::Launch(std::move(request));
}

void InterfaceModel::SaveProgress(ProgressManager::Game& game) { ProgressManager::instance().game(game); }

void InterfaceModel::ShowVideoForCoins() {
    // Set before the video is asked for, because Vantor_OnFyberClosed decides by it what the video
    // pays.
    pVideoAd = VideoAdType::Percents;
    engine::Handle<InterfaceModel> self(this);
    if (auto* gm = Manager()) gm->ShowVantorVideo(false, [self](bool watched) {
            if (auto* m = self.Get()) m->Vantor_OnFyberClosed(watched);
        });
}

void InterfaceModel::Vantor_OnFyberClosed(bool watched) {
    if (pVideoAd == VideoAdType::Booster) {
        if (!watched) return;
        if (auto* windows = CanvasWindows::instance()) windows->AddBoosterInSeconds(true);
        return;
    }
    if (pVideoAd != VideoAdType::Percents) return;
    // Cleared before paying, so a second report of the same video (the closing callback and
    // Vantor_OnVideoReward both end here) stops at the check above and cannot pay the bonus twice.
    pVideoAd = VideoAdType::Default;
    if (!watched) {
        // Nothing was paid: the offer stays open for another try.
        if (auto* windows = CanvasWindows::instance()) windows->ReopenVideoOffer();
        return;
    }
    const float percents = PriceConfig::instance().timers.resultBonusPercents;
    const int bonus = ResultBonus(T_total, percents);
    auto& game = ProgressManager::instance().game();
    progress::AddTo(game.currency, bonus);
    progress::AddTo(game.statistics.coinsEarned, bonus);
    game.useBoosterVideo = true;
    // Paid coins are kept at once: a crash before the next state switch must not lose them.
    ProgressManager::SaveAll();
    Ornis::AnalyticsManager::LogEvent("video", "watched", Fmt(percents) + "%", -1);
    if (auto* v = view.Get()) v->AddCoinsForVideo(bonus);
}

// Takes a snapshot for the reward rule. The two "before" flags must be read before CalculateResult
// writes the new wins to the level, or a first win would look like a repeated one. Without a race
// manager the race's fields keep RaceOutcome's defaults.
RaceOutcome InterfaceModel::CurrentOutcome() {
    RaceOutcome o;
    auto& progress = ProgressManager::instance();
    const auto& levels = progress.levels();
    o.pack = levels.activePack;
    o.level = levels.activeLevel;
    auto& info = progress.levels().Pack().Level();
    o.firstBefore = info.isFirstPlace;
    o.missionBefore = info.isMissionWin;
    o.challenge = progress.settings().chalengesStart;
    if (auto* race = raceManager()) {
        o.mission = race->levelData.mission;
        o.target = race->levelData.target;
        o.reward = race->levelData.reward;
        o.alive = race->PlayerRanked() && !race->playerDead();
        o.position = race->position();
        o.timeElapsed = race->timeElapsed();
        o.totalTime = race->totalTime;
        o.coins = race->coins;
        o.enemiesKilled = race->enemiesKilled;
        o.enemiesRammed = race->enemiesRammed;
        o.obstaclesCrashed = race->obstaclesCrashed;
        o.flipsCount = race->flipsCount;
    }
    return o;
}

// Works in a fixed order: snapshot, reward, level flags, coins, save, achievements, then the T_
// fields. The guard comes first, since a second pass would pay the coins again. A challenge race
// skips the level flags and the payment.
void InterfaceModel::CalculateResult() {
    if (resultCalculated_) return;
    resultCalculated_ = true;
    const RaceOutcome in = CurrentOutcome();
    const RaceReward r = CalculateReward(in);
    engine::Trace::Emit(
        "outcome", "pack=" + std::to_string(in.pack) + " level=" + std::to_string(in.level) +
                       " mission=" + SerializableClasses::MissionName(in.mission) + " target=" + Fmt(in.target) +
                       " reward=" + Fmt(in.reward) + " place=" + std::to_string(in.position) +
                       " alive=" + Flag(in.alive) + " coins=" + std::to_string(in.coins) +
                       " kills=" + std::to_string(in.enemiesKilled) + " rammed=" + std::to_string(in.enemiesRammed) +
                       " obstacles=" + std::to_string(in.obstaclesCrashed) + " flips=" + std::to_string(in.flipsCount) +
                       " time=" + Fixed2(in.timeElapsed) + " limit=" + Fixed2(in.totalTime) +
                       " first_before=" + Flag(in.firstBefore) + " mission_before=" + Flag(in.missionBefore));

    auto& progress = ProgressManager::instance();
    const std::string address = std::to_string(in.pack) + "_" + std::to_string(in.level);
    if (!r.success) Ornis::AnalyticsManager::LogEvent("level_lose", address, "", -1);
    if (r.success && !in.challenge) {
        if (auto* race = raceManager())
            if (auto* car = race->carController.Get())
                if (car->GhostModule) car->GhostModule->SaveRecord();
        auto& info = progress.levels().Pack().Level();
        info.isComplete = true;
        // Or-ed with the stored value, so a win once earned is kept: first place last time and
        // only the mission now leaves both true.
        info.isFirstPlace = info.isFirstPlace || r.first;
        info.isMissionWin = info.isMissionWin || r.missionWin;
        auto& store = engine::Prefs::Current();
        // Checked after the flags above were updated, so the race just won can be the one that
        // completes the set: levels 1 to 9 of pack 5 each need first place and mission. An
        // existing key is left alone.
        if (in.pack == 5) {
            bool all = true;
            for (int l = 1; l <= 9; ++l) {
                auto& li = progress.levels().Pack(5).Level(l);
                all = all && li.isFirstPlace && li.isMissionWin;
            }
            if (all && !store.HasKey("TournamentWon")) store.SetInt("TournamentWon", 1);
        }
        // A success on level 9 of pack 3 sets "CompleteWorld3" to 1; unlike the tournament check,
        // this does not ask for both flags.
        if (in.level == 9) {
            const std::string key = "CompleteWorld" + std::to_string(in.pack);
            if (store.GetInt(key, 0) == 0) store.SetInt(key, 1);
        }
    }
    auto& game = progress.game();
    // In a challenge T_total keeps its 0, so nothing goes to the currency here and a later
    // percentage bonus has 0 as its base.
    if (!in.challenge) {
        T_total = r.total;
        progress::AddTo(game.currency, r.total);
        progress::AddTo(game.statistics.coinsEarned, in.coins);
    }
    // The level won, what it opens and the coins it paid reach the store in
    // one save, at once: a store never holds the one without the other.
    if (r.success && !in.challenge) ProgressManager::OpenNextLevel();
    else ProgressManager::SaveAll();
    GameCenterWrapper::AchievementUpdate(GameCenterWrapper::AchievementType::MAGNAT, game.statistics.coinsEarned);
    GameCenterWrapper::LeaderboardHighscoreSubmit(game.statistics.coinsEarned);
    CheckDeathmatches();
    // From here the outcome lives in the T_ fields for the result window, the share text and
    // LeaveRace. They are filled in a challenge as well, T_total excepted.
    T_first = r.first;
    T_missionWin = r.missionWin;
    T_firstPlaceCoins = r.firstPlaceCoins;
    T_missionCoins = r.missionCoins;
    T_collCoins = r.collectedCoins;
    T_enemiesCoins = r.killCoins;
    T_kills = in.enemiesKilled;
    T_death = !in.alive;
    engine::Trace::Emit("reward", "first=" + std::to_string(r.firstPlaceCoins) + " kills=" +
                                      std::to_string(r.killCoins) + " mission=" + std::to_string(r.missionCoins) +
                                      " collected=" + std::to_string(r.collectedCoins) + " total=" + std::to_string(T_total));
}

// Counts the levels 10 to 12 of packs 1 to 5 that have both first place and mission, at most 15,
// and reports the same number to both achievements. It recounts from the stored flags, so
// CalculateResult calls it after updating them to include the race just won.
void InterfaceModel::CheckDeathmatches() {
    auto& levels = ProgressManager::instance().levels();
    int n = 0;
    for (int p = 1; p <= 5; ++p)
        for (int l = 10; l <= 12; ++l) {
            auto& li = levels.Pack(p).Level(l);
            if (li.isFirstPlace && li.isMissionWin) ++n;
        }
    GameCenterWrapper::AchievementUpdate(GameCenterWrapper::AchievementType::BERSERKER, n);
    GameCenterWrapper::AchievementUpdate(GameCenterWrapper::AchievementType::SURVIVOR, n);
}

void InterfaceModel::ShowResultView() {
    // Death overrides both goals: a mission fulfilled by a player who then died is still a lose.
    // LeaveRace uses the same rule, so the two have to change together.
    const bool win = !T_death && (T_first || T_missionWin);
    engine::Trace::Emit("result", win ? "win" : "lose");
    if (auto* v = view.Get())
        v->ShowResultView(T_first, T_missionWin, T_firstPlaceCoins, T_missionCoins, T_collCoins, T_enemiesCoins,
                          T_death, T_kills);
}

// Both round down: 125 seconds give 2 minutes, and fmod leaves 5, shown as "02:05".
int InterfaceModel::GetMinutes(float seconds) { return static_cast<int>(std::floor(seconds / 60)); }
int InterfaceModel::GetSeconds(float seconds) { return static_cast<int>(std::floor(std::fmod(seconds, 60.0f))); }

std::string InterfaceModel::FormatedTimeString(int seconds) {
    return FormatedTimeString(GetMinutes(static_cast<float>(seconds)), GetSeconds(static_cast<float>(seconds)));
}

std::string InterfaceModel::FormatedTimeString(int minutes, int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

}  // namespace grumbold
