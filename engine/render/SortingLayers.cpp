/*
 * Keeps one process-wide list of layer names, in which a name's position is its index. Names() and
 * IndexOf() load the list on demand and load it again when the data directory changes. Once Set()
 * has replaced it, the list is fixed and the directory is no longer consulted.
 */
#include "engine/render/SortingLayers.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace engine::SortingLayers {
namespace {

struct State {
    std::vector<std::string> names;
    std::filesystem::path loadedFrom;
    bool fixed = false;
    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State s;
    return s;
}

void Normalise(std::vector<std::string>& names) {
    // Going in front, an added "Default" moves the others up by one: "A", "B" becomes "Default",
    // "A", "B".
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
}

void EnsureLoaded() {
    State& s = S();
    if (s.fixed) return;
    auto dir = Resources::DataDir();
    if (!s.names.empty() && s.loadedFrom == dir) return;
    // Noted before the read, so a directory without the file is not searched again on each call.
    s.loadedFrom = dir;
    s.names = {"Parallax", "Background", "Decor_Far", "Default", "Ground", "Car", "Decor_Near", "Particles", "Forward", "UI"};
    if (auto text = Resources::LoadText("sprites/sorting_layers.txt")) {
        std::vector<std::string> names = Parse(*text);
        if (names.empty()) Log::Warning("sprites/sorting_layers.txt names no layer; using the built-in list");
        else s.names = std::move(names);
    }
    Normalise(s.names);
}

}  // namespace

std::vector<std::string> Parse(std::string_view text) {
    std::vector<std::string> names;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // A repeated name keeps its first place, so "A", "B", "A" gives "A", "B".
        if (std::find(names.begin(), names.end(), line) == names.end()) names.push_back(line);
    }
    return names;
}

const std::vector<std::string>& Names() {
    EnsureLoaded();
    return S().names;
}

int IndexOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // insert().second is true only for a name not yet in the set, which keeps repeated lookups
    // from repeating the warning.
    if (S().warned.insert(std::string(name)).second)
        Log::Warning("sorting layer \"" + std::string(name) + "\" is unknown; drawn as \"Default\"");
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == "Default") return static_cast<int>(i);
    return 0;
}

void Set(std::vector<std::string> names) {
    State& s = S();
    Normalise(names);
    s.names = std::move(names);
    s.fixed = true;
}

}  // namespace engine::SortingLayers
