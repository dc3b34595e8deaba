#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Content shipped with the game, by name, from the data folder (`--data`).
namespace Resources {

/// Where the data is when `--data` is not given: "data" beside the program
/// (the build tree links it there), else the installed share folder
/// relative to the program's folder.
std::filesystem::path DefaultDataDir(const std::filesystem::path& programFolder);
void SetDataDir(std::filesystem::path dir);
const std::filesystem::path& DataDir();
namespace detail {
extern std::uint64_t dataDirChanges;
}
/// Grows with every SetDataDir: a cheap test of whether the folder may have changed.
inline std::uint64_t DataDirChanges() { return detail::dataDirChanges; }

/// The path of a named resource: the name as given, or with one of the
/// usual endings (.xml, .json, .txt). Names are relative to the data folder
/// and may hold sub-folders, but never leave it. Only a regular file is
/// found: something else under the name (a FIFO, a device) is not opened,
/// and what it is goes into `refused` ("/d/x.xml is a FIFO, not a regular
/// file") for the caller's own line, or, without `refused`, is logged once a
/// run.
std::optional<std::filesystem::path> Find(std::string_view name, std::string* refused = nullptr);
/// The file's text; nothing when it is missing. Nothing too when it cannot
/// be read (a FIFO, a folder's link, past its cap): why goes into `notRead`
/// ("/d/x.xml is a FIFO, not a regular file") for the caller's one line, or,
/// without `notRead`, is logged once a run.
std::optional<std::string> LoadText(std::string_view name, std::string* notRead = nullptr);
std::optional<std::vector<unsigned char>> LoadBytes(std::string_view name);

/// True when a relative name stays inside its folder ("a/b.xml", not "../x" or "/etc").
bool IsSafeRelativeName(std::string_view name);

}  // namespace Resources
}  // namespace engine
