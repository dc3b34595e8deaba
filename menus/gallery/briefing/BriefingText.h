#pragma once
// The words of a level's briefing, apart from the window that shows them.
#include "core/data/LevelData.h"

#include <string>

class interfacesLocalizator;

namespace BriefingText {

/// The localisation key of a mission's goal text (a field of the
/// localizator), or none for a mission without one.
const std::string* MissionKey(const interfacesLocalizator& words, SerializableClasses::LevelData::Mission mission);

/// The goal text with every "*" replaced by the target truncated toward zero.
std::string WithTarget(std::string text, float target);

/// A number that ends the text stays on the line of the word before it.
std::string KeepTrailingNumberWithItsWord(std::string text);

}  // namespace BriefingText
