#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace grumbold {

/// The race scenes with a layout file in the data folder (`race/<pack>_<base level>.xml`), sorted.
std::vector<std::string> RaceSceneNames();

/// Puts every race scene in the build. A scene's layout is read when the
/// scene loads; a missing or refused layout is logged and the scene stays empty.
void RegisterRaceScenes(engine::World& world);

}  // namespace grumbold
