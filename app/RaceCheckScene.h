#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "RaceCheck": a short race on the rolling test hills, with the race
/// manager, "Start" and "Finish" markers and a camera — for trying the race
/// without a location's layout. `--level` still chooses the level record
/// (its rivals and mission).
void RegisterRaceCheckScene(engine::World& world);

/// "LevelStart": the first scene of a run given `--level P:L` without
/// `--scene`. It loads the level's race scene "<pack>_<base level>" through
/// the game manager; with no such scene in the game it ends the run with
/// exit code 1.
void RegisterLevelStartScene(engine::World& world);

}  // namespace grumbold
