/*
 * Picks the text key for a mission's goal and prepares the text for display, by filling in the
 * target number and tying a final number to its word.
 */
#include "menus/gallery/briefing/BriefingText.h"

#include "menus/framework/widgets/interfacesLocalizator.h"

#include <cctype>
#include <cmath>

namespace BriefingText {

const std::string* MissionKey(const interfacesLocalizator& words, SerializableClasses::LevelData::Mission mission) {
    using M = SerializableClasses::LevelData::Mission;
    switch (mission) {
        case M::Coins: return &words.CoinsMission;
        case M::Kills: return &words.KillsMission;
        case M::Flips: return &words.FlipsMission;
        case M::Time: return &words.TimeMission;
        case M::KillBoss: return &words.KillBossMission;
        case M::Place: return &words.PlaceMission;
        case M::Ram: return &words.RamMission;
        case M::Obstacles: return &words.ObstaclesMission;
        case M::Demolisher: return nullptr;
    }
    // Reached only by a value outside the enum, which is treated like a mission without a text.
    return nullptr;
}

std::string KeepTrailingNumberWithItsWord(std::string text) {
    std::size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
    // Left unchanged are a text with no final digits, one of digits only, and one whose number
    // follows something other than a space, such as "x10".
    if (digits == text.size() || digits == 0 || text[digits - 1] != ' ') return text;
    text.replace(digits - 1, 1, "\xC2\xA0");  // a space no line breaks at
    return text;
}

std::string WithTarget(std::string text, float target) {
    const std::string number = std::to_string(static_cast<long long>(std::trunc(target)));
    // The search resumes behind the inserted number. With target 3.9, "* of *" becomes "3 of 3".
    for (std::size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + number.size()))
        text.replace(at, 1, number);
    return text;
}

}  // namespace BriefingText
