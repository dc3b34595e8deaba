#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace sdk {

/// Replaces a file's whole content so that a crash at any instant leaves the
/// old or the new text, never a mix: the text goes to "<file>.tmp", is
/// fsynced and renamed over the file. Returns false (and logs) on failure;
/// the old file then stays as it was.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

/// The file's text, or nothing when it does not exist or cannot be read (a
/// line in the log says why: not a regular file, larger than the cap ...).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Moves a file whose text cannot be read out of the way, to
/// "<file>.unreadable-N" beside it, so that the next write does not destroy
/// the only copy. Returns what the log line says: "; kept aside as NAME", or
/// why it could not be.
std::string SetAside(const std::filesystem::path& file);

}  // namespace sdk
