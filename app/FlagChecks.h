#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace grumbold {

/// What each flag accepts. Every check returns "" for a good value, else the
/// reason in the words the error message uses after "--flag: ".
namespace FlagChecks {

inline constexpr int kMinSide = 16;
inline constexpr int kMaxSide = 8192;

/// A value given at all: not empty, and not the next flag (a value left out
/// takes the flag after it; "-1" is a value, "--headless" is not).
std::string Given(const std::string& text);
/// The whole text as a finite number (no "nan", "inf" or trailing text).
std::optional<double> ReadReal(const std::string& text);
std::optional<std::int64_t> ReadWhole(const std::string& text);
std::string RealIn(const std::string& text, double lo, double hi);
std::string WholeIn(const std::string& text, std::int64_t lo, std::int64_t hi);
/// The screen size WxH, each side from kMinSide to kMaxSide.
std::optional<std::pair<int, int>> ReadSize(const std::string& text);
std::string Size(const std::string& text);
std::string Clock(const std::string& text);
/// The race level P:L, a pack 1-5 and a level 1-12.
std::optional<std::pair<int, int>> ReadLevel(const std::string& text);
std::string Level(const std::string& text);
/// NAME=VALUE with a name; `form` is how the message writes it ("KEY=V").
std::string KeyValue(const std::string& text, const std::string& form);
/// NAME=URL where the URL is an http:// or https:// address with a host.
std::string NetAddress(const std::string& text);
/// FRAME:FILE.png, the frame from 1, a .png file (not a folder) in a folder
/// that exists.
std::string Screenshot(const std::string& text);
/// A readable file, not a folder.
std::string ReadableFile(const std::string& path);
/// A folder the store can be written in, or, when it is missing, one that
/// can be made (nothing is made here); tried with a file that is removed again.
std::string WritableFolder(const std::string& path);
/// A folder the store can be read from; a missing one reads as empty.
std::string ReadableFolder(const std::string& path);
/// A folder holding the game's data files.
std::string DataFolder(const std::string& path);

}  // namespace FlagChecks
}  // namespace grumbold
