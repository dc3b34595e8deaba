#pragma once
// The game's shipped data files, built into the program when it is built
// from data/: the one source of the values a damaged or missing data file
// cannot give. A record read from a data file takes, for a value that cannot
// be read or used, the value of the same field in its built-in copy.
#include <optional>
#include <span>
#include <string_view>

namespace Config {

/// The built-in text of the data file `name` ("LevelData", "ShopPricesCar0"),
/// or nothing when the game ships no file of that name in data/ itself.
std::optional<std::string_view> BuiltInText(std::string_view name);

namespace detail {
struct BuiltInFile {
    std::string_view name;
    std::string_view text;
};
/// Every built-in file (generated from data/*.xml at build time).
std::span<const BuiltInFile> BuiltInFiles();
}  // namespace detail

}  // namespace Config
