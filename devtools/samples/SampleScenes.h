#pragma once

namespace engine {
class World;
}

/// The scenes that no screen of the game opens, each started with
/// `--scene NAME` and named after its main component: the demo cars and the
/// speed test, the config-cache screen and the car mover, the example shell
/// with its "Shop" and "Level", the sound samples, the picture wipes, and
/// the race, pool, camera, activator, rocket and screenshot tests.
void RegisterSampleScenes(engine::World& world);

// One builder per group, each in a file of its own.
void RegisterDemoCarScenes(engine::World& world);
void RegisterShellAndMediaScenes(engine::World& world);
void RegisterTestScenes(engine::World& world);
