// The headless driving tool: builds one player car from its template and
// data with all six upgrade families at one level, lets the autopilot drive
// it over a test track and prints what it measured:
//
//   vehicle_sim --car N --track flat|hills|ramp|rough --seconds S [--upgrades LEVEL]
//               [--screenshot FRAME:FILE.png] [--size WxH]
//               [--rams] [--decal N] [--health PERCENT] [--report-every S]
//               [--rivals LOCATION [--rival-kinds abcB] [--rival-difficulty D]] [--rival-health PERCENT] [--camera-size S]
//               [--scene NAME] [--script FILE] [--cars N] [--timing] [--bare-physics]
//
//   distance=<m> top_speed=<u/s> upright=<share of time> health=<left> wall=<s>
//
// With --scene the car starts at the "Start" of that race scene's layout and
// the run ends at its "Finish" (or after --seconds); the line then ends with
// finished=0|1 time=<s>. With --script the keys of the script drive the car
// (it still drives forward by itself) and the autopilot stays off.
// The run ends early, saying so, when the car passes the end of the track.
// --timing adds the distribution of the wall-clock time of a frame;
// --bare-physics runs the same bodies, fixtures, joints and ground again as
// bare Box2D, driven by the cars' own rule, and prints how many times the
// game's frame costs the bare physics' frame.
#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "bench/BarePhysics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"
#include "vehicles/Car2DController.h"
#include "vehicles/modules/Car2DEngineModuleBase.h"
#include "vehicles/sim/VehicleSim.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

/// The wall-clock time from one frame's start to the next, kept past the world.
class FrameTimer : public engine::Subsystem {
public:
    explicit FrameTimer(std::vector<double>& frames) : frames_(frames) {}
    void OnFrameBegin(engine::World&) override {
        auto now = Clock::now();
        if (started_) frames_.push_back(std::chrono::duration<double>(now - last_).count());
        last_ = now;
        started_ = true;
    }

private:
    std::vector<double>& frames_;
    Clock::time_point last_;
    bool started_ = false;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

void PrintDistribution(const char* what, const std::vector<double>& frames) {
    std::printf("%s: frames=%zu median=%.1fus p99=%.1fus max=%.1fus\n", what, frames.size(),
                Percentile(frames, 0.5) * 1e6, Percentile(frames, 0.99) * 1e6,
                frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()) * 1e6);
}

/// The game's physics, copied into bare Box2D with the cars' drive.
std::unique_ptr<bare::World> CopyPhysics(engine::World& world) {
    auto* physics = engine::Physics::Of(world);
    auto cars = world.FindObjectsOfType<grumbold::Car2DController>();
    b2World* game = nullptr;
    for (auto* body : world.FindObjectsOfType<engine::Rigidbody>())
        if (body->nativeBody()) game = body->nativeBody()->GetWorld();
    if (!physics || !game) return nullptr;
    std::array<std::uint32_t, 32> masks{};
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (physics->layers().Collide(a, b)) masks[static_cast<std::size_t>(a)] |= 1u << b;
    auto layerOf = [](b2Fixture* f) {
        auto* collider = reinterpret_cast<engine::Collider*>(f->GetUserData().pointer);
        return collider ? collider->gameObject().layer() : -1;
    };
    auto copy = std::make_unique<bare::World>(*game, layerOf, masks);
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    for (auto* car : cars) {
        bare::Drive d;
        d.torque = car->EngineModule->Torque * 100.0f;
        d.maxSpeed = car->EngineModule->MaxSpeed * kDegToRad;
        for (auto& h : car->EngineModule->Wheels)
            if (auto* w = h.Get(); w && w->nativeBody()) d.driven.push_back(copy->BodyOf(w->nativeBody()));
        for (auto& wheel : car->Wheels)
            if (auto* w = wheel._wheel.Get(); w && w->nativeBody() && wheel.material) {
                d.tyres.push_back(copy->BodyOf(w->nativeBody()));
                d.maxFriction.push_back(wheel.MaxFriction);
            }
        copy->AddDrive(std::move(d));
    }
    return copy;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"vehicle_sim: a player car driven by the autopilot over a test track, headless"};
    int car = 0, upgrades = 0;
    double seconds = 60;
    std::string track = "flat", size;
    std::vector<std::string> screenshots;
    cli.add_option("--car", car, "Car number 0..4")->check(CLI::Range(0, 4));
    cli.add_option("--track", track, "flat, hills, ramp or rough")
        ->check(CLI::IsMember({"flat", "hills", "ramp", "rough"}));
    cli.add_option("--seconds", seconds, "Simulated seconds")->check(CLI::PositiveNumber);
    cli.add_option("--upgrades", upgrades, "Level of all six upgrade families, 0..5")->check(CLI::Range(0, 9));
    cli.add_option("--screenshot", screenshots, "Write frame FRAME as a PNG picture, FRAME:FILE.png (repeatable)")
        ->allow_extra_args(false);
    cli.add_option("--size", size, "Picture size WxH (default 1280x720)");
    double reportEvery = 0;
    float health = 100;
    bool rams = false;
    int decal = -1;
    cli.add_option("--health", health, "Start with this share of the car's health, in percent")->check(CLI::Range(1, 100));
    cli.add_flag("--rams", rams, "Fit all four rams");
    cli.add_option("--decal", decal, "Show this decal, 0..3 (default none)")->check(CLI::Range(-1, 3));
    cli.add_option("--report-every", reportEvery, "Print the car's state every S simulated seconds on stderr");
    int rivals = 0, rivalDifficulty = 1;
    std::string rivalKinds = "abcB";
    cli.add_option("--rivals", rivals, "Rivals of this location drive along, 1..5")->check(CLI::Range(0, 5));
    cli.add_option("--rival-kinds", rivalKinds, "Which rivals, in order ahead of the car: a, b, c, B (default abcB)");
    cli.add_option("--rival-difficulty", rivalDifficulty, "The rivals' race difficulty, 1..3")->check(CLI::Range(1, 3));
    std::string scene, script;
    cli.add_option("--scene", scene, "Drive a race scene's layout from its start to its finish, e.g. 1_1");
    cli.add_option("--script", script, "Timed input (the game's script lines); the keys drive, not the autopilot");
    float cameraSize = 4.5f, rivalHealth = 100;
    cli.add_option("--rival-health", rivalHealth, "The rivals start with this share of their health, in percent")
        ->check(CLI::Range(1, 100));
    cli.add_option("--camera-size", cameraSize, "Half the height of the camera's view in world units (default 4.5)")
        ->check(CLI::Range(2.0f, 40.0f));
    int cars = 1;
    bool timing = false, barePhysics = false;
    cli.add_option("--cars", cars, "Copies of the car, a few units apart; the first is measured")->check(CLI::Range(1, 8));
    cli.add_flag("--timing", timing, "Print the wall-clock time per frame: median, 99th percentile, maximum");
    cli.add_flag("--bare-physics", barePhysics,
                 "Run the same bodies, joints and ground again as bare Box2D and print the game-to-physics ratio");
    CLI11_PARSE(cli, argc, argv);

    engine::AppOptions options;
    options.headless = true;
    options.seconds = seconds;
    options.scene = "VehicleSim";
    options.script = script;
    if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2) {
        std::cerr << "--size: expected WxH\n";
        return 2;
    }
    for (const auto& shot : screenshots) {
        auto colon = shot.find(':');
        if (colon == std::string::npos) {
            std::cerr << "--screenshot: expected FRAME:FILE.png\n";
            return 2;
        }
        options.screenshots.emplace_back(std::stoll(shot.substr(0, colon)), shot.substr(colon + 1));
    }
    // A store of its own, so the tool never touches a player's progress.
    auto prefs = std::filesystem::temp_directory_path() / ("vehicle_sim_" + std::to_string(getpid()));
    std::filesystem::create_directories(prefs);
    options.prefsDir = prefs.string();

    grumbold::VehicleSimConfig config;
    config.car = car;
    config.track = *grumbold::ParseTestTrack(track);
    config.seconds = seconds;
    config.upgrades = upgrades;
    config.reportEvery = reportEvery;
    config.startHealth = health;
    config.rams = rams;
    config.decal = decal;
    config.rivalLocation = rivals;
    config.rivalKinds = rivalKinds;
    config.rivalDifficulty = rivalDifficulty;
    config.scene = scene;
    config.autopilot = script.empty();
    config.cameraSize = cameraSize;
    config.rivalHealth = rivalHealth;
    config.cars = cars;
    std::unique_ptr<bare::World> bareWorld;
    if (barePhysics) config.settled = [&](engine::World& world) { bareWorld = CopyPhysics(world); };
    grumbold::VehicleSimResult result;
    std::vector<double> gameFrames;

    engine::Application app(options);
    app.SetGameSetup([&](engine::World& world, const engine::AppOptions&) {
        world.AddSubsystem<engine::AudioDevice>(engine::AudioDevice::OpenBackend(true));
        grumbold::RegisterVehicleSimContent(world);
        grumbold::RegisterVehicleSimScene(world, config, &result);
        world.AddSubsystem<FrameTimer>(gameFrames);
    });
    auto begin = std::chrono::steady_clock::now();
    int code = app.Run(std::cout);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::filesystem::remove_all(prefs);
    if (code != 0) return code;
    if (!result.built) {
        std::cerr << (scene.empty() ? "car " + std::to_string(car) + " could not be assembled"
                                    : "scene " + scene + " or car " + std::to_string(car) + " could not be built")
                  << " (see the log)\n";
        return 1;
    }
    if (result.reachedEnd)
        std::fprintf(stderr, "vehicle_sim: the car passed the end of the track after %.1f s; the run stops there\n",
                     result.endTime);
    std::printf("distance=%.1f top_speed=%.1f upright=%.2f health=%.1f wall=%.3f", result.distance, result.topSpeed,
                result.upright, result.health, wall);
    if (!scene.empty()) std::printf(" finished=%d time=%.2f", result.finished ? 1 : 0, result.finishTime);
    std::printf("\n");
    for (std::size_t i = 0; i < result.rivalDistances.size() && i < rivalKinds.size(); ++i)
        std::printf("rival=%c distance=%.1f\n", rivalKinds[i], result.rivalDistances[i]);
    // The first frames build the scene and make its bodies and joints: both
    // sides start after them.
    const auto skip = std::min<std::size_t>(gameFrames.size(), grumbold::VehicleSimConfig::settledFrame);
    gameFrames.erase(gameFrames.begin(), gameFrames.begin() + static_cast<long>(skip));
    if (timing) PrintDistribution("game frame", gameFrames);
    if (barePhysics) {
        if (!bareWorld) {
            std::cerr << "--bare-physics: the game's physics could not be copied\n";
            return 1;
        }
        std::vector<double> bareFrames;
        const double step = engine::Time::kFixedDeltaTime;
        for (std::size_t i = 0; i < gameFrames.size(); ++i) {
            auto begin = Clock::now();
            bareWorld->RunFrame(1.0 / 60.0, step, engine::Physics::kVelocityIterations,
                                engine::Physics::kPositionIterations);
            bareFrames.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
        }
        double gameTotal = 0, bareTotal = 0;
        for (double f : gameFrames) gameTotal += f;
        for (double f : bareFrames) bareTotal += f;
        if (timing) PrintDistribution("bare frame", bareFrames);
        std::printf("bare_physics: cars=%d bodies=%d joints=%d frames=%zu bare_distance=%.1f game=%.3fs bare=%.3fs "
                    "ratio=%.2f (median frame %.2f) cores=%u\n",
                    cars, bareWorld->bodyCount(), bareWorld->jointCount(), gameFrames.size(),
                    bareWorld->distanceOfFirstCar(), gameTotal, bareTotal,
                    bareTotal > 0 ? gameTotal / bareTotal : 0.0,
                    Percentile(bareFrames, 0.5) > 0 ? Percentile(gameFrames, 0.5) / Percentile(bareFrames, 0.5) : 0.0,
                    std::thread::hardware_concurrency());
    }
    return 0;
}
