/*
 * Assembles a race from the active level's record and the markers in the loaded level, then starts
 * it. SetUp checks what it needs before building, then creates the HUD, the player's car, an
 * optional ghost and the rivals, registers them through Init and adds the camera, activation and
 * backdrop. Later steps read what earlier ones stored: markers use the HUD handles, and the ghost
 * and rivals use the start marker. Time is stopped from Awake until SetUp is nearly done;
 * waitForStart then polls the game state and calls StartRace, which frees the cars.
 */
#include "race/RaceManager.h"

#include "core/audio/Audio.h"
#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "race/RaceRefusal.h"
#include "race/PlayerCarTrace.h"
#include "race/RaceSettings.h"
#include "race/cameras/CarFollow.h"
#include "race/hud/InterfaceView.h"
#include "race/hud/LabelPool.h"
#include "race/hud/NumberCarPosition.h"
#include "race/hud/UIMini.h"
#include "race/hud/UIMiniCameraCanvas.h"
#include "race/pickups/Boosts.h"
#include "race/terrain/HillSegment.h"
#include "race/world/LevelWorldHooks.h"
#include "race/world/objects/ObjectActor.h"
#include "race/world/activation/ObjectGroup.h"
#include "race/world/activation/ObjectsActivator.h"
#include "race/world/zombies/ZoombieControllers.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/CarAutopilot.h"
#include "devtools/debug/DebugFacade.h"
#include "vehicles/rivals/AIMove.h"
#include "vehicles/rivals/Car2DAIController.h"
#include "vehicles/rivals/RivalPaint.h"
#include "vehicles/sensing/CarObserver.h"
#include "vehicles/skin/NEWCar2DSkinerModuleBase.h"
#include "vehicles/templates/RivalCarTemplates.h"

namespace grumbold {

namespace {

using Mission = SerializableClasses::LevelData::Mission;

constexpr const char* kWarmUpSounds[] = {
    "bns_money",   "bns_health",  "bns_nitro",    "bns_ammo",    "crash_car1",  "col_carscar1", "col_metal",
    "col_stone",   "col_wood",    "crash_barrel", "crash_bones", "crash_box",   "crash_box2",   "crash_brick",
    "crash_car2",  "crash_car3",  "crash_coffin", "crash_glass", "crash_ice",   "crash_ice2",   "crash_stone",
    "crash_wood",  "game_egg",    "car_damage",   "game_gate",   "exp_volcano", "game_start2",  "music_gameplay",
    "music_interface",
};

// Finds the main camera's object, or makes one with the "MainCamera" tag. Several set-up steps
// call this separately and rely on getting the same object, since each puts its own component on
// it.
engine::Object* MainCameraObject(engine::World& world) {
    if (auto* cam = engine::Camera::main(world)) return &cam->gameObject();
    engine::Object* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->AddComponent<engine::Camera>();
    return o;
}

// The search includes inactive objects, so the view is found even while hidden. The result is null
// without a world or a view, and the marker is then created with no parent.
engine::Object* PositionMarkerParent() {
    auto* world = engine::World::Current();
    auto* view = world ? world->FindObjectOfType<InterfaceView>(true) : nullptr;
    return view ? view->FORNUMBER.Get() : nullptr;
}

}  // namespace

// Gives a car its place badge on the HUD. SpawnGUI must have run before, because the badge copies
// the HUD camera and canvas from here. If the template is absent, the car just gets no badge.
void RaceManager::PlaceMarker(engine::Object& car) {
    engine::Object* o = InstantiateIfPresent(world(), "NumberCarPosition", {}, PositionMarkerParent());
    if (!o) return;
    o->SetLocalPosition({0, 0});
    if (auto* marker = o->GetComponent<NumberCarPosition>()) {
        marker->target = &car;
        marker->_camera = CamHud;
        marker->_canvas = RTHUD;
    }
    // The player's own badge is gold among the rivals' blue ones.
    if (auto* plate = o->GetComponent<engine::Image>(); plate && car.CompareTag("CarMain"))
        plate->sprite = "place_badge_player";
    // Switched on last, when the target, camera and canvas are already set.
    o->SetActive(true);
}

// Gives the manager that Awake remembered, or searches the world when none is remembered. The
// result is null outside a race, so callers have to check it.
RaceManager* RaceManager::instance() {
    return s_instance.Get([](engine::World& world) { return world.FindObjectOfType<RaceManager>(); });
}

// A death can be followed by a revive only while a race exists and its TakeRevive is not yet set.
// With no race at all the answer is true.
bool RaceManager::DeathIsFinal() {
    auto* race = instance();
    return !race || race->TakeRevive;
}

void RaceManager::Awake() {
    s_instance.Remember(world(), this);
    // Nothing moves while the race is set up.
    world().time().timeScale = 0;
    if (Plonkar::DebugModule::DebugFacade::isDebug()) CreateDebugEventSystem();
}

// A refused set-up leaves setUpDone_ false, so the flag tells a race that was fully built from one
// that was given up.
void RaceManager::Start() {
    if (!SetUp()) return;
    setUpDone_ = true;
}

void RaceManager::OnDestroy() {
    s_instance.Forget();
    // The mini view's dialog lives with the menus; it goes with the race.
    UIMini::Hide();
}

void RaceManager::AbandonRace(const std::string& what) { RefuseRace(world(), what); }

bool RaceManager::SetUp() {
    auto& progress = ProgressManager::instance();
    const auto& levels = progress.levels();
    const int pack = levels.activePack, level = levels.activeLevel;
    const std::string address = std::to_string(pack) + "-" + std::to_string(level);

    // Everything the race cannot do without is checked before anything is built.
    auto data = Config::Load<SerializableClasses::GameData>("LevelData");
    // Find returns a pointer into the local `data`, so the record is copied to levelData before
    // this function ends.
    const auto* record = data.Find(pack, level);
    if (!record) {
        AbandonRace("no level record for level " + address + " in \"LevelData\"");
        return false;
    }
    levelData = *record;
    engine::Object* startMarker = world().FindWithTag("Start");
    engine::Object* finishMarker = world().FindWithTag("Finish");
    // Car 2, for example, needs the template "Car_Player_2". SpawnPlayer builds the same name
    // again, so the two must stay alike.
    const std::string carTemplate = "Car_Player_" + std::to_string(progress.game().activeCar);
    // Everything missing is collected before giving up, so one message names all of it instead of
    // just the first item.
    std::vector<std::string> missing;
    if (!startMarker) missing.push_back("the \"Start\" marker");
    if (!finishMarker) missing.push_back("the \"Finish\" marker");
    if (!world().templates().Has(carTemplate)) missing.push_back("the car template \"" + carTemplate + "\"");
    if (!world().templates().Has("CanvasHUD")) missing.push_back("the template \"CanvasHUD\"");
    // A rival's template is named by pack and kind: kind 'b' in pack 1 needs "Car_Enemy_1_b".
    // SpawnEnemies uses the same scheme.
    for (const auto& e : levelData.Enemies()) {
        const std::string name = "Car_Enemy_" + std::to_string(pack) + "_" + std::string(1, e.kind);
        if (!world().templates().Has(name)) missing.push_back("the rival template \"" + name + "\"");
    }
    if (!missing.empty()) {
        std::string what = "missing ";
        for (std::size_t i = 0; i < missing.size(); ++i) what += (i ? ", " : "") + missing[i];
        AbandonRace(what);
        return false;
    }

    // Requests each sound while time is still stopped, ahead of its first use in the race.
    for (const char* sound : kWarmUpSounds) Audio::PlayAsync(sound, 0);
    if (levelData.mission == Mission::Time) totalTime = levelData.target;
    ShadowPool::DisableHighObjects(10);
    ShadowPool::DisableSizeLess(0.05f);
    ShadowPool::StartShadows();
    SpawnGUI();

    // Must be stored before the ghost and the rivals are created, as both take their position from
    // it.
    start = startMarker;
    auto* player = SpawnPlayer(*startMarker);
    carController = player;
    // This can fail after the HUD and the car have already been created, unlike the checks above.
    // It returns before time is started and before waitForStart is scheduled, so the race cannot
    // begin.
    if (!player || !player->Init()) {
        AbandonRace("the car \"" + carTemplate + "\" could not be assembled");
        return false;
    }
    // The callbacks hold handles rather than pointers, so an event raised after the manager or the
    // car is gone does nothing.
    engine::Handle<RaceManager> self(this);
    dieSubscription_ = player->HealthModule->OnDieEvent.Add([self] {
        if (auto* race = self.Get()) race->OnDie();
    });
    player->EngineModule->IsBreak2Wheels = false;
    // The brake holds the car at the start once time runs. StartRace lets it go.
    player->EngineModule->Break(true);
    player->HealthLabel();
    engine::Handle<Car2DController> carHandle(player);
    player->HealthModule->OnHealthChangeEvent.Add([carHandle] {
        if (auto* car = carHandle.Get()) car->ChangeLabelValue();
    });
    if (RaceSettings::Of(world()).autopilot) player->gameObject().AddComponent<CarAutopilot>();

    // Stays null when the level has no recorded run, which StartRace allows for.
    if (progress.settings().isGhost) ghostController = SpawnGhost();
    std::vector<engine::Object*> rivals;
    if (!levelData.enemies.empty()) rivals = SpawnEnemies();

    // The lists behind carTransforms() and totalCars() are read from here on, so the player, the
    // finish and the rivals must all be known by now.
    Init(&player->gameObject(), finishMarker, rivals);
    SpawnCamera();
    InitObjectsActivator();
    SpawnParallax(pack);
    // The finish marker is among these transforms too, though it is no car, so it is left out of
    // the shadows.
    for (const auto& t : carTransforms())
        if (t.Get() != finishMarker) ShadowPool::Add(t.Get(), 1);
    engine::Object* camera = MainCameraObject(world());
    if (!camera->GetComponent<AIMove>()) camera->AddComponent<AIMove>();

    // Time runs from here although the race has not started. The cars were created above the
    // ground and can drop onto it and settle while the player's brake is on.
    world().time().timeScale = 1;
    StartRoutine(waitForStart());
    // The place shown first is the last one; it improves from there as rivals are passed.
    position(totalCars());

    if (TutorialInterface::isTutorial()) {
        // The lessons fill the gauges: nothing is fired or burnt before them.
        player->TurboModule->barrel.Value = 0;
        player->Turbo(true);
        player->TurboModule->Increase(0);
        player->WeaponModule->barrel().Value = 0;
        player->Fire();
        player->WeaponModule->Increase(0, false);
    }
    SpawnStartCollider(*startMarker);
    LoadRockets();
    UIMini::Show();
    if (auto* mini = UIMini::Instance())
        if (auto* view = mini->uIMiniCameraCanvas()) view->SetOnStart();
    return true;
}

void RaceManager::SpawnGUI() {
    engine::Object* hud = world().templates().Instantiate("CanvasHUD", {-2000, 0});
    if (!hud) return;
    hud->SetActive(true);
    RTHUD = hud->GetComponent<engine::RectTransform>();
    // The search includes inactive children. PlaceMarker hands this camera to every badge, which
    // is why the HUD is built before any car.
    CamHud = hud->GetComponentInChildren<engine::Camera>(true);
    if (engine::Object* labels = LabelPool::Init(20)) {
        // The pool is moved under the HUD, and its scale and position are then reset so that
        // labels count from the HUD's own origin.
        labels->SetParent(hud, false);
        labels->SetLocalScale({1, 1});
        labels->SetLocalPosition({0, 0});
    }
}

Car2DController* RaceManager::SpawnPlayer(engine::Object& spawnPoint) {
    const std::string name = "Car_Player_" + std::to_string(ProgressManager::instance().game().activeCar);
    // Created 3 units above the marker, so the car drops onto its wheels instead of starting
    // inside the ground.
    engine::Object* car = world().templates().Instantiate(name, spawnPoint.position() + engine::Vec2{0, 3});
    if (!car) return nullptr;
    if (auto* controller = car->GetComponent<Car2DController>()) {
        engine::Handle<Car2DController> handle(controller);
        // The observer and the trace are added before the car is switched on, so they begin
        // together with its other components.
        car->AddComponent<CarObserver>()->OnFlipevent.Add([handle](std::int8_t dir) {
            if (auto* c = handle.Get()) c->OnFlip(dir);
        });
        if (engine::Trace::Enabled()) car->AddComponent<PlayerCarTrace>();
    }
    car->SetActive(true);
    PlaceMarker(*car);
    return car->GetComponent<Car2DController>();
}

// Looks for a recorded run of this level with cars 0 to 3 and takes the first one found. Pack 1,
// level 4, car 2 has the key "1_4_2"; if cars 1 and 3 both have a run, car 1 is used. Returns null
// when there is none.
Car2DController* RaceManager::SpawnGhost() {
    const auto& levels = ProgressManager::instance().levels();
    auto& store = engine::Prefs::Current();
    for (int car = 0; car <= 3; ++car) {
        const std::string key = std::to_string(levels.activePack) + "_" + std::to_string(levels.activeLevel) + "_" +
                                std::to_string(car);
        if (!store.HasKey(key)) continue;
        engine::Object* o = world().templates().Instantiate("Car_Player_" + std::to_string(car));
        if (!o) return nullptr;
        o->SetName("Ghost");
        auto* controller = o->GetComponent<Car2DController>();
        if (controller) {
            // Set before Init, so the car is assembled knowing that it is a ghost.
            controller->GhostModule->Enabled = true;
            controller->Init();
        }
        NEWCar2DSkinerModuleBase::Rendering::GhostAlpha(o);
        ghost = o;
        // Stays hidden through the wait at the start; StartRace shows it when the replay begins.
        o->SetActive(false);
        if (auto* s = start.Get()) o->SetPosition(s->position() + engine::Vec2{0, 3});
        return controller;
    }
    return nullptr;
}

// Returns the rivals that were assembled, in the order of the level record. One that fails is left
// out and the race goes on without it, so the list can be shorter than the record.
std::vector<engine::Object*> RaceManager::SpawnEnemies() {
    std::vector<engine::Object*> out;
    const int pack = ProgressManager::instance().levels().activePack;
    const bool tournament = ProgressManager::instance().levels().isTurnire;
    const auto enemies = levelData.Enemies();
    ShownPaints paints;
    // Every paint the rivals may be given, worked out side by side at once,
    // as their designs have them; any other is worked out when looked at.
    if (auto* car = carController.Get())
        if (auto* mine = car->SkinerModule().BodySkin.BodySprites.Get()) {
            // The first entry is the player's own body sprite in its own colour, against which the
            // rivals are painted. The candidates for each rival follow in white, which leaves
            // their colours as drawn.
            std::vector<std::pair<std::string, engine::Color>> wanted{{mine->sprite(), mine->color}};
            for (const auto& enemy : enemies) {
                const auto [collection, body] = RivalBodySprite(pack, enemy.kind);
                for (std::string& name : PaintsToTry(collection, body))
                    wanted.emplace_back(std::move(name), engine::Color::White());
            }
            paints.Prefetch(wanted);
        }
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const std::string name = "Car_Enemy_" + std::to_string(pack) + "_" + std::string(1, enemies[i].kind);
        engine::Object* rival = world().templates().Instantiate(name);
        if (!rival) continue;
        PlaceMarker(*rival);
        auto* ai = rival->GetComponent<Car2DAIController>();
        if (!ai || !ai->Init()) {
            engine::Log::Warning("rival \"" + name + "\" could not be assembled; it stays out of the race");
            world().Destroy(rival);
            continue;
        }
        // The record counts difficulty from 1 and the car from 0, so 1 becomes 0. The same step is
        // used for all three settings.
        const int d = enemies[i].difficulty - 1;
        ai->Difficuld(d, d, d);
        ai->HealthLabel();
        if (auto* car = carController.Get())
            if (auto* theirs = ai->SkinerModule.BodySkin.BodySprites.Get())
                if (auto* mine = car->SkinerModule().BodySkin.BodySprites.Get()) PaintRival(*theirs, *mine, paints);
        // Each rival gets its own band of depths, 10 for the first and 30 for the third, so the
        // parts of overlapping cars do not mix.
        Car2DSkinerModuleBase::Rendering::SetLayerDepth(rival, 10 * static_cast<int>(i + 1));
        // Spreads the rivals out ahead of the start. With an enemies_delta of 8 the third rival
        // stands at 10 + 8 * 2 = 26, or at 41 in a tournament. The index also counts a rival that
        // failed, so its gap stays open and the others keep their places.
        const float x = (tournament ? 25.0f : 10.0f) + levelData.enemies_delta * static_cast<float>(i);
        // Placed 100 units up, so that it drops onto whatever ground lies at its x.
        if (auto* s = start.Get()) rival->SetPosition(s->position() + engine::Vec2{x, 100});
        rival->SetActive(true);
        out.push_back(rival);
    }
    return out;
}

void RaceManager::SpawnCamera() {
    engine::Object* camera = MainCameraObject(world());
    auto* follow = camera->GetComponent<CarFollow>();
    if (!follow) follow = camera->AddComponent<CarFollow>();
    // The target has to be set before StartFollow is called.
    if (auto* car = carController.Get()) follow->car = &car->gameObject();
    follow->StartFollow();
    follow->zoom.ZoomOnSpeed = 11;
}

void RaceManager::InitObjectsActivator() {
    engine::Object* camera = MainCameraObject(world());
    auto& activator = ObjectsActivator::Create(*camera, 3);
    // Leaves out objects meant for harder settings: at 2 the hard ones go, at 1 the medium and
    // hard ones, and at any other value all stay. This is done before the objects are registered
    // below.
    if (levelData.difficulty == 2) {
        activator.DeactivateObjectsWithTag("Objects_Hard");
    } else if (levelData.difficulty == 1) {
        activator.DeactivateObjectsWithTag("Objects_Medium");
        activator.DeactivateObjectsWithTag("Objects_Hard");
    }
    std::vector<engine::Object*> segments;
    for (auto* hill : world().FindObjectsOfType<HillSegment>(true)) {
        hill->SetSortingLayerName("Ground");
        // A hill without an edge collider is drawn one step above the others in the "Ground"
        // layer.
        if (!hill->hasEdgeCollider()) hill->RaiseSortingOrder(1);
        segments.push_back(&hill->gameObject());
    }
    // A zombie goes on and off whole: registered first, its bones are not found again.
    activator.SetObjects<ZoombieControllers>();
    activator.SetObjects<ObjectActor>();
    activator.SetObjects<Boosts>();
    activator.SetObjects<ObjectGroup>();
    activator.SetObjects(segments);
    activator.SetUntaggedSprites();
    // Comes last, when every group has been registered.
    activator.StartActivation();
}

void RaceManager::SpawnParallax(int location) { ParallaxSystem::Create(MainCameraObject(world()), location); }

void RaceManager::SpawnStartCollider(engine::Object& startPoint) {
    engine::Object* wall = world().CreateObject("_startCollider");
    // An unseen wall that keeps cars from rolling back out of the level. Its middle is 20 left of
    // the start and it is 5 wide, so its near face is 17.5 away; at 50 high it reaches 25 above
    // and below the marker.
    wall->SetPosition(startPoint.position() + engine::Vec2{-20, 0});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({5, 50});
}

void RaceManager::LoadRockets() {
    auto* gm = GameManager::instance();
    if (!gm) return;
    AddBoost(3, static_cast<float>(gm->GetNumRocket()), nullptr);
    // The stored rockets have just been handed to the car, so the store is emptied to keep them
    // from being given out again in the next race.
    gm->SetNumRocket(0);
}

void RaceManager::CreateDebugEventSystem() {
    // The widget toolkit here takes its input from the engine directly: the
    // object only marks that a debug build asked for it.
    world().CreateObject("EventSystem");
}

// Checks once per fixed step whether the game has entered the Race state, then starts the race and
// ends, so StartRace runs once per set-up. It uses existing(), and goes on waiting while there is
// no GameManager.
engine::Routine RaceManager::waitForStart() {
    for (;;) {
        auto* gm = GameManager::existing();
        if (gm && gm->currentState == gameState::Race) {
            StartRace();
            co_return;
        }
        co_await engine::NextFixedStep();
    }
}

void RaceManager::StartRace() {
    RaceManagerBase::StartRace();
    engine::Trace::Emit("race", "start");
    ProgressManager::instance().game().loseBoss = false;
    if (auto* car = carController.Get()) {
        // Recording begins in the same call that releases the brake and starts the ghost's replay.
        // Both runs therefore count from the same moment, which keeps the ghost comparable with
        // the player.
        car->EngineModule->Break(false);
        car->GhostModule->StartRecording();
    }
    if (auto* g = ghost.Get()) {
        // The ghost is switched on before its replay starts, since SpawnGhost left it inactive.
        g->SetActive(true);
        if (auto* replay = ghostController.Get()) replay->GhostModule->StartPlay();
    }
    if (auto* car = carController.Get()) car->Enabled(true);
}

}  // namespace grumbold
