#pragma once
#include "core/data/LevelData.h"
#include "engine/scene/Handle.h"
#include "engine/scene/InstanceCache.h"
#include "race/RaceManagerBase.h"
#include "race/hud/AnimStyle.h"
#include "vehicles/Multicast.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class RectTransform;
class Camera;
}  // namespace engine

namespace grumbold {

class Car2DController;

/// The race scene's manager: sets the race up from the level's record on
/// its first frame (HUD, player car, ghost, rivals, camera, activation),
/// starts it when the countdown switches the state to Race, keeps the
/// race's counters, and runs the finish, the death and the result sequence.
/// Cars ask through `instance()`; with no race in the scene it is none, and
/// a car then behaves as outside a race: controls on, every death final.
class RaceManager : public RaceManagerBase {
public:
    using ShowResult = Multicast<>;
    using ShowToDoList = Multicast<>;
    using UpdateMissionProgress = Multicast<>;
    using UpdatePositionProgress = Multicast<>;
    using UpdateCoinLabel = Multicast<int>;
    using ShowBonusMessage = Multicast<const std::string&, AnimStyle>;
    using ShowTutorialD = Multicast<TutorialType>;
    using EnemyKilled = Multicast<>;

    engine::Handle<Car2DController> carController;
    engine::Handle<Car2DController> ghostController;
    engine::Handle<engine::Object> start;
    engine::Handle<engine::Object> ghost;
    /// The revive is used up: the next death is final. A race scene may set it.
    bool TakeRevive = false;
    /// The player's car crossed the finish.
    bool isFinished = false;
    // The race's counters: plain fields, raised by the cars, pickups and level objects.
    int coins = 0;
    int enemiesKilled = 0;
    int enemiesRammed = 0;
    int obstaclesCrashed = 0;
    int flipsCount = 0;
    float totalTime = 0;  ///< the limit of a Time mission
    SerializableClasses::LevelData levelData;
    engine::Handle<engine::RectTransform> RTHUD;
    engine::Handle<engine::Camera> CamHud;

    ShowResult onShowResult;
    ShowToDoList onShowToDoList;
    UpdateMissionProgress OnMissionProgressUpdate;
    UpdatePositionProgress OnPositionProgressUpdate;
    UpdateCoinLabel UpdateCoinLAbelEvent;
    ShowBonusMessage OnShowBonusMessage;
    ShowTutorialD onShowTutorial;
    EnemyKilled onEnemyKilledEvent;


    /// The scene's race manager, found by type when none is known; none
    /// outside a race.
    static RaceManager* instance();
    /// Whether a death now is final: outside a race always.
    static bool DeathIsFinal();

    // -- set-up --
    void SpawnGUI();
    Car2DController* SpawnPlayer(engine::Object& spawnPoint);
    Car2DController* SpawnGhost();
    std::vector<engine::Object*> SpawnEnemies();
    void SpawnCamera();
    /// A place badge on the HUD that follows the car.
    void PlaceMarker(engine::Object& car);
    void InitObjectsActivator();
    void SpawnParallax(int location);
    void SpawnStartCollider(engine::Object& startPoint);
    void LoadRockets();
    void CreateDebugEventSystem();
    engine::Routine waitForStart();
    void StartRace() override;
    /// The set-up has run to its end: the race can start.
    bool setUpDone() const { return setUpDone_; }

    // -- the race's events --
    void AddBoost(int _type, float _cost, engine::Object* _transform);
    void OnCoinsAdd(int count);
    void OnEnemyKill();
    void OnBossKilled();
    void OnAIDie(engine::Object& t);
    void OnFlipAdd(int dir);
    void OnTimeAdd(float seconds);
    void ShowTutorial(TutorialType type_t);
    void OnPositionChanged() override;
    void OnLose() override;
    void OnFinish() override;
    void OnDie();
    engine::Routine showPausedResult();
    engine::Routine show();
    /// The result sequence has begun: it runs once per race.
    bool resultStarted() const { return resultStarted_; }
    /// The player's car died for good (a dead car is never alive for the reward).
    bool playerDead() const { return playerDead_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool SetUp();
    void AbandonRace(const std::string& what);
    void ChallengeProgress(bool finished);

    static inline engine::InstanceCache<RaceManager> s_instance;
    bool setUpDone_ = false;
    bool resultStarted_ = false;
    bool playerDead_ = false;
    int dieSubscription_ = 0;
};

}  // namespace grumbold
