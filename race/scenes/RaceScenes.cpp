/*
 * Finds the race scenes by the names of the layout files in the data folder and registers a
 * builder for each with the world. The files are only listed here; a layout is read when its scene
 * is built, and one that cannot be had ends in RefuseRace.
 */
#include "race/scenes/RaceScenes.h"

#include "engine/log/Log.h"
#include "engine/resources/FolderWalk.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "race/RaceRefusal.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace grumbold {

namespace {

/// "<pack>_<base level>": one digit, an underscore, one or more digits.
bool IsRaceSceneName(const std::string& name) {
    // "1_12" passes; "12_1" and "1_" do not. The cast is needed because isdigit is undefined for
    // negative char values.
    if (name.size() < 3 || !std::isdigit(static_cast<unsigned char>(name[0])) || name[1] != '_') return false;
    return std::all_of(name.begin() + 2, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::vector<std::string> RaceSceneNames() {
    std::vector<std::string> names;
    const auto found = engine::RegularFilesIn(engine::Resources::DataDir() / "race");
    // The list is made for the command line's check and again for the run:
    // each entry is reported once.
    static std::set<std::string> reported;
    for (const auto& why : found.skipped)
        if (reported.insert(why).second) engine::Log::Warning("race scenes: " + why + "; skipped");
    for (const auto& file : found.files) {
        if (file.extension() != ".xml") continue;
        std::string name = file.stem().string();
        if (IsRaceSceneName(name)) names.push_back(name);
    }
    // Sorted as text, so "1_10" comes before "1_2".
    std::sort(names.begin(), names.end());
    return names;
}

void RegisterRaceScenes(engine::World& world) {
    for (const std::string& name : RaceSceneNames()) {
        // The name is captured by value, since the builder may run after this loop's list is gone.
        world.scenes().Register(name, [name](engine::World& w) {
            if (auto layout = LoadRaceLayout(name)) BuildRaceScene(w, *layout);
            else RefuseRace(w, "race scene " + name + " has no layout to build");
        });
    }
}

}  // namespace grumbold
