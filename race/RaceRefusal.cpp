#include "race/RaceRefusal.h"

#include "core/game/SceneRoad.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace grumbold {

void RefuseRace(engine::World& world, const std::string& why) {
    engine::Log::Error("race set-up: " + why + "; the race cannot start");
    // The race stops time while it sets up; the way back must not stand still.
    world.time().timeScale = 1;
    if (SceneRoad::Leave("Levels", true).empty()) world.Quit(1);
}

}  // namespace grumbold
