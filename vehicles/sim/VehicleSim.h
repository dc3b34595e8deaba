#pragma once
#include "vehicles/sim/TestTracks.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace grumbold {

/// One run of the headless driving tool: a player car built from its
/// template and data with every upgrade family at one level, driven by the
/// autopilot over a test track.
struct VehicleSimConfig {
    int car = 0;
    TestTrack track = TestTrack::Flat;
    double seconds = 60;
    /// Every upgrade family at this level; a negative level keeps the player's.
    int upgrades = 0;
    /// The autopilot drives; without it the keys (and the car's own forward drive) do.
    bool autopilot = true;
    /// The car starts with this share of its health, in percent (damage looks, smoke).
    float startHealth = 100;
    /// Fit all four rams and show this decal (-1: none), for pictures.
    bool rams = false;
    int decal = -1;
    /// Every this many simulated seconds, one line of the car's state on stderr (0: none).
    double reportEvery = 0;
    /// Rivals of this location (1..5) drive along, one of each kind in
    /// `rivalKinds`, lined up ahead of the car as in a race (0: none).
    int rivalLocation = 0;
    std::string rivalKinds = "abcB";
    /// Their race difficulty, 1..3.
    int rivalDifficulty = 1;
    /// A race scene's layout to drive instead of the test track: the car
    /// starts at its "Start" and the run ends at its "Finish".
    std::string scene;
    /// They start with this share of their health, in percent (damage looks).
    float rivalHealth = 100;
    /// Half the height of the camera's view, in world units.
    float cameraSize = 4.5f;
    /// Copies of the car, each a few units behind the one before; the first is measured.
    int cars = 1;
    /// Called once, late in the frame `settledFrame`, when the scene is built
    /// and its physics has stepped (benchmarks).
    std::function<void(engine::World&)> settled;
    static constexpr int settledFrame = 5;
};

/// What the run measured.
struct VehicleSimResult {
    bool built = false;
    float distance = 0;  ///< how far the car got along x from its start
    float topSpeed = 0;  ///< the fastest the car body moved, units per second
    float upright = 0;   ///< share of the time the car was within 90 degrees of level
    float grounded = 0;  ///< share of the time at least one wheel touched the ground
    float travel = 0;    ///< the most a hub moved on its slider, top to bottom
    float health = 0;    ///< health left
    float maxHealth = 0;
    double simulated = 0;
    double wall = 0;     ///< wall-clock seconds of the run
    int frames = 0;
    /// How far each rival got along x from the car's start, in the order of `rivalKinds`.
    std::vector<float> rivalDistances;
    /// Whether each rival was still alive at the end (the player's nose rams).
    std::vector<bool> rivalsAlive;
    bool finished = false;  ///< a race scene's finish was reached
    double finishTime = 0;  ///< simulated seconds from the start to the finish
    /// The measured car passed the end of the track, and when.
    bool reachedEnd = false;
    double endTime = 0;
};

/// The scene "VehicleSim" for `config`: the track, the car with its
/// upgrades set in the progress, the autopilot and a camera that follows.
/// The measurements go to `result` every frame; the run ends (World::Quit)
/// when the measured car passes the end of the track.
void RegisterVehicleSimScene(engine::World& world, const VehicleSimConfig& config, VehicleSimResult* result);
/// The services the scene needs: the car and effect templates.
void RegisterVehicleSimContent(engine::World& world);
/// The scene "VehicleTest": the player's active car with its own upgrades on
/// the hills among the active location's four rivals, for trying the cars
/// in a window (the autopilot when asked).
void RegisterVehicleTestScene(engine::World& world, bool autopilot);

/// A whole run in a world of its own (physics, the renderer with nothing to
/// draw into, as a headless game has it, and an in-memory store), for tests
/// and benchmarks. It ends early when the car passes the end of the track.
VehicleSimResult RunVehicleSim(const VehicleSimConfig& config);

}  // namespace grumbold
