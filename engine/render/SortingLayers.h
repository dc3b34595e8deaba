#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The named sorting layers, back to front. Read from
/// `<data>/sprites/sorting_layers.txt` (one name a line) when it exists;
/// "Default" is always one of them.
namespace SortingLayers {

const std::vector<std::string>& Names();
/// The layer names of a sorting_layers.txt text: one a line, in order, each
/// once; blank lines, "#" comments and trailing spaces left out.
std::vector<std::string> Parse(std::string_view text);
/// The layer's place, back to front; an unknown name is logged once and
/// sorts as "Default".
int IndexOf(std::string_view name);
/// Replaces the list (tests, tools).
void Set(std::vector<std::string> names);

}  // namespace SortingLayers
}  // namespace engine
