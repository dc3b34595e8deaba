#pragma once
#include <string>

/// The five locations' keys in the language files, pack 1 first. A key's
/// word is the location's one name, on every screen that names it.
inline constexpr const char* kLocationKeys[5] = {"EGYPT", "POMPEI", "ANTARCTICA", "TRANSYLVANIA", "NEMEZIDA"};

/// The key of location `pack` (1..5); empty for any other number.
std::string LocationKey(int pack);

/// The name of location `pack` in the current language (its key when the
/// language has no word for it); empty for a number that is no location.
std::string LocationName(int pack);
