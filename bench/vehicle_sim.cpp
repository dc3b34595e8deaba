// The headless driving tool: builds one player car from its template and
// data with all six upgrade families at one level, lets the autopilot drive
// it over a test track and prints what it measured:
//
//   vehicle_sim --car N --track flat|hills|ramp|rough --seconds S [--upgrades LEVEL]
//               [--screenshot FRAME:FILE.png] [--size WxH]
//               [--rams] [--decal N] [--health PERCENT] [--report-every S]
//               [--rivals LOCATION [--rival-kinds abcB] [--rival-difficulty D]] [--rival-health PERCENT] [--camera-size S]
//
//   distance=<m> top_speed=<u/s> upright=<share of time> health=<left> wall=<s>
#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"
#include "vehicles/sim/VehicleSim.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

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
    float cameraSize = 4.5f, rivalHealth = 100;
    cli.add_option("--rival-health", rivalHealth, "The rivals start with this share of their health, in percent")
        ->check(CLI::Range(1, 100));
    cli.add_option("--camera-size", cameraSize, "Half the height of the camera's view in world units (default 4.5)")
        ->check(CLI::Range(2.0f, 40.0f));
    CLI11_PARSE(cli, argc, argv);

    engine::AppOptions options;
    options.headless = true;
    options.seconds = seconds;
    options.scene = "VehicleSim";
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
    config.cameraSize = cameraSize;
    config.rivalHealth = rivalHealth;
    grumbold::VehicleSimResult result;

    engine::Application app(options);
    app.SetGameSetup([&](engine::World& world, const engine::AppOptions&) {
        world.AddSubsystem<engine::AudioDevice>(engine::AudioDevice::OpenBackend(true));
        grumbold::RegisterVehicleSimContent(world);
        grumbold::RegisterVehicleSimScene(world, config, &result);
    });
    auto begin = std::chrono::steady_clock::now();
    int code = app.Run(std::cout);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::filesystem::remove_all(prefs);
    if (code != 0) return code;
    if (!result.built) {
        std::cerr << "car " << car << " could not be assembled (see the log)\n";
        return 1;
    }
    std::printf("distance=%.1f top_speed=%.1f upright=%.2f health=%.1f wall=%.3f\n", result.distance, result.topSpeed,
                result.upright, result.health, wall);
    for (std::size_t i = 0; i < result.rivalDistances.size() && i < rivalKinds.size(); ++i)
        std::printf("rival=%c distance=%.1f\n", rivalKinds[i], result.rivalDistances[i]);
    return 0;
}
