/*
 * Registers two scene builders under fixed names; nothing is built until the scene is loaded. One
 * builds the test race, the other looks up the active level's record and hands its race scene to
 * the game manager.
 */
#include "app/RaceCheckScene.h"

#include "core/config/Config.h"
#include "core/data/GameData.h"
#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/scenes/TestRace.h"

namespace grumbold {

namespace {
constexpr float kFinishX = 420;
}

void RegisterRaceCheckScene(engine::World& world) {
    world.scenes().Register("RaceCheck", [](engine::World& w) { BuildTestRace(w, kFinishX); });
}

void RegisterLevelStartScene(engine::World& world) {
    world.scenes().Register("LevelStart", [](engine::World& w) {
        const auto& levels = ProgressManager::instance().levels();
        auto data = Config::Load<SerializableClasses::GameData>("LevelData");
        const auto* record = data.Find(levels.activePack, levels.activeLevel);
        if (!record) {
            engine::Log::Error("--level: no record for level " + std::to_string(levels.activePack) + ":" +
                               std::to_string(levels.activeLevel));
            // The return must follow, since the code below reads through the null record.
            w.Quit(1);
            return;
        }
        // The scene is named after the record's base level, not the level number: level 4:12 with
        // base level 6 gives "4_6".
        const std::string scene = std::to_string(levels.activePack) + "_" + std::to_string(record->baseLevel);
        if (!w.scenes().IsInBuild(scene)) {
            engine::Log::Error("--level: the race scene \"" + scene + "\" is not in the game");
            w.Quit(1);
            return;
        }
        // Straight into the race: no fuel is taken and no advertisement shown.
        if (auto* gm = GameManager::instance()) gm->LoadLevel(scene, false);
    });
}

}  // namespace grumbold
