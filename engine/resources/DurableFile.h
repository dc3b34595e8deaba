#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Writes `text` to `file` (created or truncated) and fsyncs it. On failure
/// the partial file is removed and `error` says why.
bool WriteDurably(const std::filesystem::path& file, const std::string& text, std::string& error);
/// The same into a new file of a name no other writer uses: `prefix`
/// followed by a few random characters. `written` is the file's path.
bool WriteDurablyToNewFile(const std::filesystem::path& prefix, const std::string& text,
                           std::filesystem::path& written, std::string& error);
/// Makes a rename or a new file in the folder survive a power cut.
bool FsyncFolder(const std::filesystem::path& folder);

/// Tests put a folder sync that fails in FsyncFolder's place (a disk that
/// reports an I/O error); null puts the real one back.
using FolderSync = bool (*)(const std::filesystem::path& folder);
void SetFolderSyncForTests(FolderSync sync);

}  // namespace engine
