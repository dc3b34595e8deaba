// The race manager's handlers once the race runs: pickups, counters, the
// ranking's reports, the player's death and the result sequence.
#include "core/audio/Audio.h"
#include "core/progress/Counters.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"
#include "race/cameras/CarFollow.h"
#include "race/hud/InterfaceModel.h"
#include "race/hud/UIMini.h"
#include "race/pickups/BoostsPool.h"
#include "race/pools/Pool.h"
#include "race/world/LevelWorldHooks.h"
#include "race/world/activation/ObjectsActivator.h"
#include "race/windows/ChallengeProgress.h"
#include "race/windows/ReviveControllerForUI.h"
#include "services/games/GameCenterWrapper.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/sensing/CarObserver.h"

namespace grumbold {

namespace {

using Achievement = GameCenterWrapper::AchievementType;

bool ChallengeMode() { return ProgressManager::instance().settings().chalengesStart; }

}  // namespace

void RaceManager::AddBoost(int _type, float _cost, engine::Object* _transform) {
    auto* car = carController.Get();
    engine::Object* carObject = car ? &car->gameObject() : nullptr;
    switch (_type) {
        case 0:
            OnCoinsAdd(coins + static_cast<int>(_cost));
            Audio::PlayAsync("bns_money", 0.4f);
            break;
        case 1:
            if (car) car->HealthModule->IncreaseHealth(_cost);
            Audio::PlayAsync("bns_health", 0.4f);
            if (carObject) Pool::Animate(Pool::Explosion::exp3, carObject);
            break;
        case 2:
            if (car) car->TurboModule->Increase(_cost);
            Audio::PlayAsync("bns_nitro", 0.4f);
            if (carObject) Pool::Animate(Pool::Explosion::exp2, carObject);
            break;
        case 3:
            if (car) car->WeaponModule->Increase(_cost, _transform == nullptr);
            Audio::PlayAsync("bns_ammo", 0.4f);
            if (carObject && _transform) Pool::Animate(Pool::Explosion::exp4, carObject);
            break;
        default: break;
    }
    if (_transform) {
        if (auto* activator = ObjectsActivator::activator()) activator->DestroyedTransform(_transform);
        _transform->SetActive(false);
    }
}

void RaceManager::OnCoinsAdd(int count) {
    coins = count;
    // The coin box counts the race's coins in a challenge race too; only the
    // level's mission is not the goal there.
    UpdateCoinLAbelEvent.Invoke(coins);
    if (ChallengeMode()) return;
    OnMissionProgressUpdate.Invoke();
}

void RaceManager::OnEnemyKill() {
    ++enemiesKilled;
    OnMissionProgressUpdate.Invoke();
    OnShowBonusMessage.Invoke("Kill", AnimStyle::BonusMessageAnim2);
    onEnemyKilledEvent.Invoke();
    auto& stats = ProgressManager::instance().game().statistics;
    progress::AddTo(stats.totalKills, 1);
    GameCenterWrapper::LeaderboardKillsSubmit(stats.totalKills);
}

void RaceManager::OnBossKilled() {
    ++enemiesKilled;
    OnMissionProgressUpdate.Invoke();
    OnShowBonusMessage.Invoke(" Boss killed", AnimStyle::BonusMessageAnim2);
    static constexpr Achievement kByPack[] = {Achievement::STRONGMAN, Achievement::VALIANT, Achievement::UNSTOPPABLE,
                                              Achievement::DECUMAN, Achievement::JUGGERNAUT};
    const int pack = ProgressManager::instance().levels().activePack;
    if (pack >= 1 && pack <= 5) GameCenterWrapper::AchievementUpdate(kByPack[pack - 1], 1);
}

// Every rival death the race counts comes here, right after its count.
void RaceManager::OnAIDie(engine::Object& t) {
    engine::Trace::Emit("kill", t.name());
    RemoveFromRanking(&t);
}

void RaceManager::OnFlipAdd(int dir) {
    ++flipsCount;
    OnMissionProgressUpdate.Invoke();
    OnShowBonusMessage.Invoke("Flip", AnimStyle::BonusMessageAnim);
    auto& stats = ProgressManager::instance().game().statistics;
    progress::AddTo(stats.flipsDone, 1);
    GameCenterWrapper::AchievementUpdate(Achievement::FLIPPER, stats.flipsDone);
    GameCenterWrapper::AchievementUpdate(Achievement::ACE, stats.flipsDone);
    auto* car = carController.Get();
    if (!car) return;
    // A count of none is no front flip: it takes the back flip's amount.
    const float nitro = static_cast<float>(dir < 1 ? CarObserver::NitroForBackFlip : CarObserver::NitroForFrontFlip);
    BoostsPool::AddBoost(Boosts::enBoost::Nitro, nitro, true, car->gameObject().position());
}

void RaceManager::OnTimeAdd(float seconds) {
    totalTime += seconds;
    OnMissionProgressUpdate.Invoke();
}

void RaceManager::ShowTutorial(TutorialType type_t) {
    if (!onShowTutorial.HasSubscribers()) return;
    world().time().timeScale = 0;
    onShowTutorial.Invoke(type_t);
}

void RaceManager::OnPositionChanged() {
    RaceManagerBase::OnPositionChanged();
    engine::Trace::Emit("place", std::to_string(position()) + "/" + std::to_string(totalCars()));
    OnMissionProgressUpdate.Invoke();
    OnPositionProgressUpdate.Invoke();
}

void RaceManager::OnLose() { RaceManagerBase::OnLose(); }

void RaceManager::OnFinish() {
    RaceManagerBase::OnFinish();
    engine::Log::Info("Finish");
    engine::Trace::Emit("finish", std::to_string(position()) + "/" + std::to_string(totalCars()));
    if (auto* follow = CarFollow::instance()) follow->StopFollow();
    isFinished = true;
    ProgressManager::instance().game().losePodryad = 0;
    ChallengeProgress(true);
    if (auto* car = carController.Get()) car->Enabled(false);
    StartRoutine(showPausedResult());
    UIMini::Hide();
}

void RaceManager::ChallengeProgress(bool finished) {
    auto& settings = ProgressManager::instance().settings();
    auto* record = ChallengeForRaceCounters(settings);
    if (!record) return;
    switch (ActiveChallengeKind(settings)) {
        case ChallengeKind::Coins: progress::AddTo(record->collectedCoins, coins); break;
        // A finish adds one cup, whatever the place; a death none.
        case ChallengeKind::Cups: progress::AddTo(record->collectedCup, finished ? 1 : 0); break;
        case ChallengeKind::Flips: progress::AddTo(record->makeFlip, flipsCount); break;
        case ChallengeKind::Kills: progress::AddTo(record->killEnemy, enemiesKilled); break;
        case ChallengeKind::None: break;
    }
}

void RaceManager::OnDie() {
    if (playerDead_) return;
    if (!TakeRevive) {
        engine::Trace::Emit("death", "first");
        if (auto* car = carController.Get()) car->gameObject().SetActive(false);
        TakeRevive = true;
        // The revive offer decides: its video brings the car back, every
        // other road comes here again, now final. A race whose result is
        // under way already has nothing left to revive for.
        if (!resultStarted_) {
            if (auto* revive = ReviveControllerForUI::instance()) {
                revive->StartWindow();
                return;
            }
            engine::Log::Warning("race: no revive window in this scene; the first death is final");
        }
    }
    engine::Trace::Emit("death", "final");
    playerDead_ = true;
    // A final death that did not come through the offer (a scene that set
    // the revive used up, a second death source) leaves no offer behind.
    if (auto* revive = ReviveControllerForUI::existing()) revive->Dismiss();
    // The car that crossed the line and then died keeps its result: the
    // sequence has run already and runs once per race.
    if (resultStarted_) return;
    if (auto* car = carController.Get()) RemoveFromRanking(&car->gameObject());
    ChallengeProgress(false);
    auto& progress = ProgressManager::instance();
    if (progress.levels().activeLevel == 9) progress.game().loseBoss = true;
    else if (!ChallengeMode()) progress::AddTo(progress.game().losePodryad, 1);
    StartRoutine(showPausedResult());
}

engine::Routine RaceManager::showPausedResult() {
    if (resultStarted_) co_return;
    resultStarted_ = true;
    if (auto* gm = GameManager::instance()) gm->OnStateChange(gameState::Finish);
    if (auto* model = InterfaceModel::instance()) model->CalculateResult();
    co_await engine::WaitSeconds(1);
    onShowResult.Invoke();
    co_await engine::WaitSeconds(1);
    world().time().timeScale = 0;
}

engine::Routine RaceManager::show() {
    co_await engine::NextFrame();
    auto* car = carController.Get();
    if (!car) co_return;
    auto& o = car->gameObject();
    o.SetPosition(o.position() + engine::Vec2{0, 5});
    o.SetRotation(0);
    o.SetActive(true);
    auto& health = *car->HealthModule;
    health.MaxValue = health.Value = car->maxHp;
    // Inited again, or the revived car could never die a second time.
    health.Init(health.action, car->BodyObjects(), 3);
    health.MaxValue = car->maxHp;
    health.Value = 0.5f * car->maxHp;
    health.ElementHealth.emplace_back(Car2DHealthModuleBase::ElementInfo{});
    health.ElementHealth.front() = Car2DHealthModuleBase::ElementInfo{0.5f * car->maxHp, car->maxHp};
    playerDead_ = false;
    car->ChangeLabelValue();
}

}  // namespace grumbold
