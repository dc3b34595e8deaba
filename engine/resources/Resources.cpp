#include "engine/resources/Resources.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

namespace engine::Resources {
namespace fs = std::filesystem;
namespace {

// The program's own folder, so the data is found wherever the game was
// built or installed to.
fs::path ProgramFolder() {
    fs::path folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

fs::path& Dir() {
    static fs::path dir = DefaultDataDir(ProgramFolder());
    return dir;
}

std::uint64_t& Changes() {
    static std::uint64_t changes = 0;
    return changes;
}

}  // namespace

fs::path DefaultDataDir(const fs::path& programFolder) {
    std::error_code ec;
    for (fs::path candidate : {programFolder / "data", programFolder / GRUMBOLD_INSTALLED_DATA_DIR}) {
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    return (programFolder / "data").lexically_normal();
}

void SetDataDir(fs::path dir) {
    Dir() = std::move(dir);
    ++Changes();
}
const fs::path& DataDir() { return Dir(); }
std::uint64_t DataDirChanges() { return Changes(); }

bool IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    fs::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<fs::path> Find(std::string_view name) {
    if (!IsSafeRelativeName(name)) return std::nullopt;
    static const char* kEndings[] = {"", ".xml", ".json", ".txt"};
    std::error_code ec;
    for (const char* ending : kEndings) {
        fs::path p = Dir() / (std::string(name) + ending);
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view name) {
    auto p = Find(name);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<unsigned char>> LoadBytes(std::string_view name) {
    auto p = Find(name);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace engine::Resources
