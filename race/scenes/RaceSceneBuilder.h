#pragma once
#include "race/scenes/RaceLayout.h"

namespace engine {
class World;
}

namespace grumbold {

/// Which parts of a race scene to build besides its world (terrain,
/// markers, scenery): tools that drive a car over a layout leave out the
/// race itself.
struct RaceSceneParts {
    bool raceManager = true;  ///< the object "RaceManager" that runs the race
    bool camera = true;       ///< the main camera with the location's sky
};

/// Builds a race scene from its layout in the world's scene being built:
/// the ground as hill segments, the objects tagged "Start" and "Finish",
/// the spawn markers (difficulty groups under objects tagged
/// "Objects_Medium" and "Objects_Hard"), the scenery, the main camera at the
/// start with the sky, and the race manager.
void BuildRaceScene(engine::World& world, const RaceLayout& layout, const RaceSceneParts& parts = {});

}  // namespace grumbold
