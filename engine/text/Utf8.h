#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Characters of UTF-8 text, counted by their first bytes.
std::size_t Utf8Length(std::string_view text);
/// Keeps the first `maxCharacters` characters, never part of one.
void TruncateUtf8(std::string& text, std::size_t maxCharacters);
/// Removes the last character, all of its bytes.
void PopUtf8(std::string& text);

}  // namespace engine
