#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// How much each kind of file the game reads may hold. A file past its cap is
/// refused whole: it is not one the game wrote or shipped.
namespace FileCaps {
inline constexpr std::size_t kMiB = std::size_t{1} << 20;
/// The preferences store and its backup (ghost records make it the largest).
inline constexpr std::size_t kStore = 64 * kMiB;
/// Shipped data: XML files, layouts, sprites, sounds.
inline constexpr std::size_t kData = 64 * kMiB;
/// A `--script` file of timed input lines.
inline constexpr std::size_t kScript = 4 * kMiB;
/// What the platform stand-ins keep in the prefs folder.
inline constexpr std::size_t kStandIn = 16 * kMiB;
/// A one-line system file (the machine's model name).
inline constexpr std::size_t kSystemLine = 4096;
}  // namespace FileCaps

/// A file's whole text, or why it could not be had.
struct FileText {
    std::optional<std::string> text;
    bool missing = false;  ///< there is no file of that name (not an error for most readers)
    std::string why;       ///< when there is no text, what follows "it": "is a FIFO, not a regular file",
                           ///< "cannot be opened: Permission denied" ...

    explicit operator bool() const { return text.has_value(); }
};

/// Every reader of a file goes through here: the file is opened without
/// waiting (a FIFO with no writer cannot stall the game), taken only when it
/// is a regular file (never a device, a FIFO, a socket or a folder, also
/// through a symbolic link), and read whole only when it holds at most
/// `maxBytes` (a file that grows while it is read is refused too).
FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

/// The file opened for reading under the same checks as ReadRegularFile,
/// without reading it: a descriptor the caller closes and the size, or -1
/// with `why` (and `missing`) as ReadRegularFile gives them.
int OpenRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t& size, FileText& why);

/// "" when the path names a regular file that can be opened for reading,
/// else why not in the words of ReadRegularFile. Opens the file without
/// reading it and never waits.
std::string RegularFileProblem(const std::filesystem::path& file);

}  // namespace engine
