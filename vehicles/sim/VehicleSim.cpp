/*
 * Builds a drivable scene from a VehicleSimConfig and measures how the car fares in it.
 * Registering a scene stores a builder; loading it runs BuildSimScene, which writes the progress,
 * lays the ground, then makes the cars, the camera and a probe. From then on the probe copies its
 * figures into the result at the end of a frame and asks the world to quit when the finish or the
 * track's end is reached. RunVehicleSim wraps this in a world of its own and steps it at a fixed
 * rate; the templates must be registered before the scene loads.
 */
#include "vehicles/sim/VehicleSim.h"

#include "core/progress/ProgressManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"
#include "race/world/LevelWorldTemplates.h"
#include "vehicles/Car2DController.h"
#include "vehicles/CarAutopilot.h"
#include "vehicles/rivals/AIMove.h"
#include "vehicles/rivals/Car2DAIController.h"
#include "vehicles/templates/PlayerCarTemplates.h"
#include "vehicles/templates/RivalCarTemplates.h"

#include "vehicles/Car2DTurboModule.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <string>

namespace grumbold {

namespace {

constexpr float kTrackLength = 6000;
constexpr float kCarSpacing = 5;

/// Writes the run's figures every frame.
class SimProbe : public engine::Component {
public:
    VehicleSimResult* out = nullptr;
    engine::Handle<Car2DController> car;
    float startX = 0;
    float finishX = 0;     ///< the run ends when the car gets here (0: no finish)
    bool endAtFinish = false;
    int frames = 0, uprightFrames = 0, groundedFrames = 0;
    double reportEvery = 0, nextReport = 0;
    // Lowest and highest translation met so far, one entry per slider. Both begin at 0, so the
    // rest position counts: a hub seen only between 0.1 and 0.3 has a travel of 0.3.
    std::vector<float> low, high;
    std::vector<engine::Handle<Car2DAIController>> rivals;
    std::vector<engine::Handle<engine::SliderJoint>> sliders;  // found once: the car is built before the first frame
    std::function<void(engine::World&)> settled;

    // Distances count from where the car stands now, so `car` has to be set before the first
    // frame.
    void Start() override {
        if (auto* c = car.Get()) startX = c->gameObject().position().x;
    }
    void LateUpdate() override {
        auto* c = car.Get();
        // Without a result the probe does nothing at all: no report, no `settled` call and no
        // quitting at the end of the track.
        if (!out || !c) return;
        ++frames;
        auto& o = c->gameObject();
        if (std::fabs(engine::WrapAngle(o.rotation())) < 90) ++uprightFrames;
        out->distance = o.position().x - startX;
        if (auto* body = o.GetComponent<engine::Rigidbody>())
            out->topSpeed = std::max(out->topSpeed, body->velocity().Length());
        // A running share, correct after any frame, so the run may stop at any time: 45 upright
        // frames out of 60 give 0.75. The casts avoid an integer division, which would give 0.
        out->upright = static_cast<float>(uprightFrames) / static_cast<float>(frames);
        bool grounded = false;
        for (const auto& w : c->Wheels) grounded |= w.CollNum > 0;
        groundedFrames += grounded ? 1 : 0;
        out->grounded = static_cast<float>(groundedFrames) / static_cast<float>(frames);
        if (sliders.empty())
            for (auto* s : o.GetComponentsInChildren<engine::SliderJoint>()) sliders.emplace_back(s);
        if (low.size() < sliders.size()) {
            low.resize(sliders.size(), 0);
            high.resize(sliders.size(), 0);
        }
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            auto* slider = sliders[i].Get();
            // A hub that is gone or switched off keeps the range it had reached.
            if (!slider || !slider->gameObject().activeInHierarchy()) continue;
            float t = slider->jointTranslation();
            low[i] = std::min(low[i], t);
            high[i] = std::max(high[i], t);
            out->travel = std::max(out->travel, high[i] - low[i]);
        }
        out->rivalDistances.clear();
        // The lists are rebuilt from the handles, and a rival that is gone leaves a 0 here and a
        // false below, so the places of the others do not shift.
        for (auto& r : rivals) out->rivalDistances.push_back(r.Get() ? r->gameObject().position().x - startX : 0.0f);
        out->rivalsAlive.clear();
        for (auto& r : rivals) out->rivalsAlive.push_back(r.Get() && r->HealthModule && r->HealthModule->Value > 0);
        out->health = c->HealthModule->Value;
        out->maxHealth = c->HealthModule->MaxValue;
        out->simulated = world().time().time;
        out->frames = frames;
        // `frames` grows by one at a time, so the equality holds on a single frame. The call comes
        // after the figures are written and can rely on them.
        if (frames == VehicleSimConfig::settledFrame && settled) settled(world());
        // The `finished` flag keeps the first crossing time should another frame run after Quit.
        // `endAtFinish` is needed because finishX is 0 without a race layout, and a car starting
        // at 0 would finish at once.
        if (endAtFinish && !out->finished && o.position().x >= finishX) {
            out->finished = true;
            out->finishTime = out->simulated;
            world().Quit();
        }
        if (!out->reachedEnd && o.position().x > kTrackLength) {
            out->reachedEnd = true;
            out->endTime = out->simulated;
            world().Quit();
        }
        if (reportEvery > 0 && out->simulated >= nextReport) {
            // Steps on from the planned time, not from now, so late frames do not add up to a
            // drift. nextReport begins at 0, which puts the first line on the first measured
            // frame.
            nextReport += reportEvery;
            auto* body = o.GetComponent<engine::Rigidbody>();
            engine::Vec2 v = body ? body->velocity() : engine::Vec2{};
            float spin = c->Wheels.empty() ? 0 : c->Wheels[0].AngularVel();
            std::fprintf(stderr, "t=%.1f x=%.1f y=%.1f vx=%.1f vy=%.1f rot=%.0f spin=%.0f grip=%.2f turbo=%.0f health=%.0f\n",
                         out->simulated, o.position().x, o.position().y, v.x, v.y, engine::WrapAngle(o.rotation()),
                         spin, c->Wheels.empty() || !c->Wheels[0].material ? 0.0f : c->Wheels[0].material->friction(),
                         c->TurboModule->barrel.Value, c->HealthModule->Value);
            for (auto& h : rivals)
                if (auto* r = h.Get())
                    std::fprintf(stderr, "  rival %s x=%.1f y=%.1f rot=%.0f health=%.0f%s\n", r->gameObject().name().c_str(),
                                 r->gameObject().position().x, r->gameObject().position().y,
                                 engine::WrapAngle(r->gameObject().rotation()), r->HealthModule->Value,
                                 r->gameObject().activeSelf() ? "" : " parked");
        }
    }
};

/// Keeps the car in view, a little ahead of it.
class SimCamera : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    engine::Vec2 lead{1.5f, 1.2f};
    /// Looks this share of the half-width ahead instead (0: the fixed lead).
    float leadShare = 0;
    // Runs in the late update, so the camera takes the position the target has after the ordinary
    // updates of the frame.
    void LateUpdate() override {
        auto* t = target.Get();
        if (!t) return;
        engine::Vec2 ahead = lead;
        if (auto* cam = leadShare > 0 ? GetComponent<engine::Camera>() : nullptr)
            ahead.x = leadShare * cam->orthographicSize * cam->aspect();
        gameObject().SetPosition(t->position() + ahead);
    }
};

// Wheels, absorbers and weapon record what is bought apart from what is fitted. Both get the same
// level, so that nothing is fitted that was not bought.
void SetUpgrades(ProgressManager::CarUpgrades& car, int level) {
    car.armorActLev = car.engineActLev = car.nitroActLev = level;
    car.activeWheel = car.boughtWheels = level;
    car.activeAbsorber = car.boughtAbsorbers = level;
    car.activeWeapon = car.boughtWeapons = level;
}

}  // namespace

// Has to run before a scene of this tool is loaded, because its builder creates the cars by
// template name.
void RegisterVehicleSimContent(engine::World& world) {
    RegisterPlayerCarTemplates(world.templates());
    RegisterCarEffectTemplates(world.templates());
    RegisterRivalCarTemplates(world.templates());
    RegisterLevelWorldTemplates(world.templates());
}

namespace {

/// The rivals as a race spawns them: parked high above the track, for the
/// activation to set down.
std::vector<engine::Handle<Car2DAIController>> SpawnRivals(engine::World& w, const VehicleSimConfig& config) {
    std::vector<engine::Handle<Car2DAIController>> out;
    for (std::size_t i = 0; i < config.rivalKinds.size(); ++i) {
        // Location 2 with kind 'a' gives "Car_Enemy_2_a". The kinds are case-sensitive, so 'b' and
        // 'B' name different cars.
        std::string name = "Car_Enemy_" + std::to_string(config.rivalLocation) + "_" + config.rivalKinds[i];
        // As a race lines them up: 10 ahead of the start, then 9 apart.
        float x = 10.0f + 9.0f * static_cast<float>(i);
        engine::Object* o = w.templates().Instantiate(name, {x, 100});
        auto* ai = o ? o->GetComponent<Car2DAIController>() : nullptr;
        // A kind that yields no car is left out of the list. Its 9 units of road stay empty, since
        // x comes from the index.
        if (!ai) continue;
        // The config counts difficulty from 1 to 3, the controller gets 0 to 2, the same step for
        // all three of its settings.
        int step = config.rivalDifficulty - 1;
        if (ai->Init()) {
            ai->Difficuld(step, step, step);
            ai->HealthLabel();
            if (config.rivalHealth < 100) {
                // Damage counts only while a car is switched on.
                bool on = ai->Enabled();
                ai->Enabled(true);
                ai->SetDamage(100 - config.rivalHealth);
                // Puts back the state found before the damage, so a parked rival stays parked.
                ai->Enabled(on);
            }
            // A depth of its own for each rival, 10 for the first, 20 for the second, so that the
            // layers of overlapping cars do not mix.
            Car2DSkinerModuleBase::Rendering::SetLayerDepth(o, 10 * static_cast<int>(i + 1));
        }
        out.emplace_back(ai);
    }
    return out;
}

// The order matters: the car choice and upgrades go into the progress before a car is created from
// them, and the ground comes before the cars that drop onto it. The measured car comes before the
// camera and probe that hold on to it.
void BuildSimScene(engine::World& w, const VehicleSimConfig& config, VehicleSimResult* result) {
        auto& progress = ProgressManager::instance();
        progress.game().activeCar = config.car;
        auto& upgrades = progress.GetCar(config.car);
        // A negative level leaves the stored upgrades untouched, and then `rams` and `decal` have
        // no effect either.
        if (config.upgrades >= 0) {
            SetUpgrades(upgrades, config.upgrades);
            if (config.rams) upgrades.ramSkiner = {1, 1, 1, 1};
            upgrades.activeDecal = config.decal;
        }

        engine::Vec2 spawn{0, 2.2f};
        std::optional<RaceLayout> layout;
        if (!config.scene.empty()) {
            layout = LoadRaceLayout(config.scene);
            // With no readable layout nothing is built, and the result keeps built = false.
            if (!layout) return;
            BuildRaceScene(w, *layout, RaceSceneParts{.raceManager = false, .camera = true});
            spawn = layout->start + engine::Vec2{0, 3};
        } else {
            BuildTestTrack(w, config.track, kTrackLength);
        }
        // Counts from 1 because the measured car is one of `cars`: with 3 cars the copies stand 5
        // and 10 units behind the spawn point.
        for (int copy = 1; copy < config.cars; ++copy) {
            engine::Object* other = w.templates().Instantiate("Car_Player_" + std::to_string(config.car),
                                                              spawn - engine::Vec2{kCarSpacing * static_cast<float>(copy), 0});
            auto* otherCar = other ? other->GetComponent<Car2DController>() : nullptr;
            if (otherCar && otherCar->Init() && config.autopilot) other->AddComponent<CarAutopilot>();
        }
        engine::Object* carObject = w.templates().Instantiate("Car_Player_" + std::to_string(config.car), spawn);
        auto* car = carObject ? carObject->GetComponent<Car2DController>() : nullptr;
        bool built = car && car->Init();
        // Reported before the early return, so a caller sees built = false for a missing template
        // as well as for a failed Init.
        if (result) result->built = built;
        if (!car) return;
        if (config.startHealth < 100)
            car->HealthModule->ChangeHealth(-car->HealthModule->MaxValue * (100 - config.startHealth) / 100);
        if (config.autopilot) carObject->AddComponent<CarAutopilot>();

        // A race scene brings its own camera, which is reused with its own size and background;
        // config.cameraSize applies to the one created here.
        engine::Object* camera = layout ? w.FindWithTag("MainCamera") : nullptr;
        if (!camera) {
            camera = w.CreateObject("Main Camera");
            camera->SetTag("MainCamera");
            auto* cam = camera->AddComponent<engine::Camera>();
            cam->orthographicSize = config.cameraSize;
            cam->backgroundColor = engine::Color::Bytes(142, 196, 232);
        }
        auto* follow = camera->AddComponent<SimCamera>();
        follow->target = carObject;
        // A race scene's wider view looks further ahead, as the race camera does.
        if (layout) {
            // With a lead share set, the 6 serves as a fallback and the camera's width decides x;
            // the 2 upwards still applies.
            follow->lead = {6.0f, 2.0f};
            follow->leadShare = 0.3f;
        }
        // Starts the camera on the car, so the view is right before SimCamera has run for the
        // first time.
        camera->SetPosition(carObject->position());

        auto* probe = w.CreateObject("SimProbe")->AddComponent<SimProbe>();
        if (config.rivalLocation > 0) {
            probe->rivals = SpawnRivals(w, config);
            camera->AddComponent<AIMove>();
        }
        probe->out = result;
        probe->car = car;
        probe->reportEvery = config.reportEvery;
        if (layout) {
            probe->endAtFinish = true;
            probe->finishX = layout->finish.x;
        }
        probe->settled = config.settled;
}

}  // namespace

// The lambda copies `config`, so the caller's may go, but it keeps the bare pointer `result`,
// which has to outlive the scene's probe.
void RegisterVehicleSimScene(engine::World& world, const VehicleSimConfig& config, VehicleSimResult* result) {
    world.scenes().Register("VehicleSim",
                            [config, result](engine::World& w) { BuildSimScene(w, config, result); });
}

void RegisterVehicleTestScene(engine::World& world, bool autopilot) {
    // The active car and location are read when the scene loads, not at registration, so a choice
    // made in between takes effect.
    world.scenes().Register("VehicleTest", [autopilot](engine::World& w) {
        VehicleSimConfig config;
        config.car = ProgressManager::instance().game().activeCar;
        config.track = TestTrack::Hills;
        config.upgrades = -1;
        config.autopilot = autopilot;
        // The active location's rivals drive along.
        config.rivalLocation = std::clamp(static_cast<int>(ProgressManager::instance().levels().activePack), 1, 5);
        config.cameraSize = 8;
        BuildSimScene(w, config, nullptr);
    });
}

VehicleSimResult RunVehicleSim(const VehicleSimConfig& config) {
    VehicleSimResult result;
    // The same seed as a run of the tool without --seed: the idle bounce and
    // the flames draw from the shared generator.
    engine::Random::Shared().Seed(0);
    engine::PrefsStore store;
    // The store has to outlive the world. The inner block ends the world first, then the global
    // pointer is cleared, and the store goes last, when the function returns.
    engine::Prefs::Install(&store);
    {
        engine::World world;
        world.AddSubsystem<engine::Input>();
        world.AddSubsystem<engine::Physics>();
        world.AddSubsystem<engine::AudioDevice>(engine::AudioDevice::OpenBackend(true));
        world.AddSubsystem<engine::RenderSystem>();
        RegisterVehicleSimContent(world);
        RegisterVehicleSimScene(world, config, &result);
        world.scenes().LoadScene("VehicleSim");
        // Carries out the requested load now, so the scene is built before the clock starts and
        // its cost stays out of `wall`.
        world.scenes().ProcessPendingLoads();
        auto begin = std::chrono::steady_clock::now();
        // The added 0.5 rounds to the nearest frame instead of cutting off: 0.03 seconds are 1.8
        // frames and run as 2. Simulated time advances by 1/60 per frame however long the frame
        // really takes.
        const int frames = static_cast<int>(config.seconds * 60.0 + 0.5);
        for (int i = 0; i < frames && !world.quitRequested(); ++i) world.RunFrame(1.0 / 60.0);
        result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    engine::Prefs::Install(nullptr);
    return result;
}

}  // namespace grumbold
