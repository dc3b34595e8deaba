#include "race/scenes/RaceScenes.h"

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "race/RaceRefusal.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace grumbold {

namespace {

/// "<pack>_<base level>": one digit, an underscore, one or more digits.
bool IsRaceSceneName(const std::string& name) {
    if (name.size() < 3 || !std::isdigit(static_cast<unsigned char>(name[0])) || name[1] != '_') return false;
    return std::all_of(name.begin() + 2, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::vector<std::string> RaceSceneNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(engine::Resources::DataDir() / "race", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        std::string name = entry.path().stem().string();
        if (IsRaceSceneName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void RegisterRaceScenes(engine::World& world) {
    for (const std::string& name : RaceSceneNames()) {
        world.scenes().Register(name, [name](engine::World& w) {
            if (auto layout = LoadRaceLayout(name)) BuildRaceScene(w, *layout);
            else RefuseRace(w, "race scene " + name + " has no layout to build");
        });
    }
}

}  // namespace grumbold
