#pragma once
#include <string_view>

namespace engine {

/// Whether `name` is a key's name as SDL spells it ("Left", "A", "Left
/// Shift", "Keypad Enter", "F5"), case-insensitive: the names a window's
/// keys arrive under and a script's `key` lines may use.
bool IsKeyName(std::string_view name);

}  // namespace engine
