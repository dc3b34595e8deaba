#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The application's persistent data folder: files the game writes and reads
/// back (cached data files, screenshots, downloads). Every name is relative to
/// the folder and is checked to stay inside it, also through symbolic links;
/// a refused name is logged and the call fails without touching the disk.
class DataFolder {
public:
    /// An empty root gives a folder that refuses everything.
    explicit DataFolder(std::filesystem::path root = {});

    const std::filesystem::path& root() const { return root_; }

    /// The full path of a name inside the folder, or nothing (and a log line)
    /// for a name that would leave it.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    bool Exists(std::string_view name) const;
    std::optional<std::string> ReadText(std::string_view name) const;
    std::optional<std::vector<unsigned char>> ReadBytes(std::string_view name) const;
    /// Replaces the file whole (a temporary file renamed over it), making its
    /// folders as needed. False, with a log line, when it could not.
    bool WriteText(std::string_view name, std::string_view text);
    bool WriteBytes(std::string_view name, const std::vector<unsigned char>& bytes);
    /// True when the file is gone afterwards (also when it never existed).
    bool Delete(std::string_view name);
    /// Last write time in UTC unix seconds; nothing for a missing file.
    std::optional<std::int64_t> LastWriteTime(std::string_view name) const;
    bool MakeFolder(std::string_view name);
    /// Names of the files in a sub-folder ("" is the folder itself) that end
    /// with `ending` (".xml"; "" for all), relative to that sub-folder, with
    /// "/" between folders when recursive; sorted.
    std::vector<std::string> List(std::string_view folder = "", std::string_view ending = "",
                                  bool recursive = false) const;

    /// The process's data folder; the application installs it at start-up
    /// ("data" inside the prefs folder). Without one, every call fails.
    static DataFolder& Current();
    static void Install(DataFolder* folder);

private:
    bool WriteRaw(std::string_view name, const char* data, std::size_t size);

    std::filesystem::path root_;
};

}  // namespace engine
