#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// The regular files of one folder walk, and the entries it left out because
/// their kind could not be told (a link that loops, or leads nowhere the
/// walk may go), each as "PATH: why" for the caller's log line.
struct FolderFiles {
    std::vector<std::filesystem::path> files;
    std::vector<std::string> skipped;
};

/// The regular files in `dir` (links to them count), or with `recursive`
/// in its folders too (links to folders are not followed). Never throws: a
/// folder that cannot be read, or stops being readable half way, gives what
/// was read so far and a line in `skipped`. The files come in no order.
FolderFiles RegularFilesIn(const std::filesystem::path& dir, bool recursive = false);

}  // namespace engine
