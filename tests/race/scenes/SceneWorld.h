#pragma once
// A race scene's layout built into a world of its own with physics and the
// level world's templates, without the race or its camera.
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayout.h"
#include "race/scenes/RaceSceneBuilder.h"
#include "race/world/LevelWorldTemplates.h"

namespace race_test {

struct SceneWorld {
    engine::World world;
    explicit SceneWorld(const grumbold::RaceLayout& layout) {
        world.AddSubsystem<engine::Physics>();
        grumbold::RegisterLevelWorldTemplates(world.templates());
        world.BeginBuild();
        grumbold::BuildRaceScene(world, layout, {false, false});
        world.EndBuild();
    }
};

}  // namespace race_test
