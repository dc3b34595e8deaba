#pragma once
#include <string>

namespace grumbold {

/// What the result window tells the publisher's light SDK about a finished game.
struct ResultReport {
    bool levelComplete = false;  ///< a win only: a defeat is not a completed level
    int score = 0;               ///< the profile's kills in all races
    std::string level;           ///< pack digits then level digits: pack 1 level 10 is "110"
};

inline ResultReport MakeResultReport(bool win, int totalKills, int pack, int level) {
    return {win, totalKills, std::to_string(pack) + std::to_string(level)};
}

}  // namespace grumbold
