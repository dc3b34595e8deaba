#pragma once
#include <string>

namespace engine {

/// The file of an installed font, found through fontconfig ("DejaVu Sans",
/// bold or not); "" when fontconfig knows no font at all. Fontconfig may
/// answer with the closest family it has when the one asked for is missing.
std::string FindFontFile(const std::string& family, bool bold);

/// Starts finding the family's regular and bold files on a thread of its
/// own (a window's first text then need not wait for fontconfig); nothing
/// when they are found or being found already. One family at a time: asked
/// for another, the finding ahead is of that one.
void FindFontFilesAhead(const std::string& family);
/// What FindFontFile answers: taken from the finding ahead when it was of
/// this family (waiting for it if need be), else found here.
std::string FontFileFoundAhead(const std::string& family, bool bold);

}  // namespace engine
