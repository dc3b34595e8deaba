#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Writes `text` to `file` (created or truncated) and fsyncs it. On failure
/// the partial file is removed and `error` says why.
bool WriteDurably(const std::filesystem::path& file, const std::string& text, std::string& error);
/// Makes a rename or a new file in the folder survive a power cut.
bool FsyncFolder(const std::filesystem::path& folder);

}  // namespace engine
