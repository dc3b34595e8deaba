#pragma once
#include <string>

namespace engine {

/// The file of an installed font, found through fontconfig ("DejaVu Sans",
/// bold or not); "" when fontconfig knows no font at all. Fontconfig may
/// answer with the closest family it has when the one asked for is missing.
std::string FindFontFile(const std::string& family, bool bold);

}  // namespace engine
