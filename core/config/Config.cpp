#include "core/config/Config.h"

#include "engine/log/Log.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/Resources.h"

namespace Config {

std::string removeFolderNames(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> CachedFileName(std::string_view resourceName) {
    std::string stem = removeFolderNames(resourceName);
    if (stem.empty() || stem == "." || stem == ".." ||
        stem.find_first_of(std::string_view("\\:\0", 3)) != std::string::npos)
        return std::nullopt;
    std::string file = stem + ".xml";
    if (!engine::Resources::IsSafeRelativeName(file)) return std::nullopt;
    return file;
}

std::optional<std::string> ReadShipped(std::string_view name, std::string_view then) {
    auto text = engine::Resources::LoadText(name);
    if (!text) engine::Log::Error("data file \"" + std::string(name) + "\" is missing" + std::string(then));
    return text;
}

std::optional<std::string> ReadCachedCopy(std::string_view name) {
    auto file = CachedFileName(name);
    if (!file) {
        engine::Log::Warning("data file \"" + std::string(name) + "\" has no plain file name for a cached copy");
        return std::nullopt;
    }
    auto& folder = engine::DataFolder::Current();
    if (folder.root().empty() || !folder.Exists(*file)) return std::nullopt;
    return folder.ReadText(*file);
}

void LogReport(std::string_view where, const SerializableClasses::LoadReport& report) {
    for (const auto& line : report) engine::Log::Warning(std::string(where) + ": " + line);
}

}  // namespace Config
