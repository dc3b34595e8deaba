#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace grumbold {

/// The lost-level list as text: "<pack>_<level>" entries joined by "|".
/// Reading drops empty entries, entries that are not two positive decimal
/// numbers without leading zeros, and repeats of an earlier entry, so what
/// is read back is always a list the game could have written.
struct LosedLevelsText {
    std::vector<std::string> entries;
    int dropped = 0;  ///< non-empty entries left out as malformed or repeated

    static LosedLevelsText Parse(std::string_view text);
    static std::string Join(const std::vector<std::string>& entries);
};

/// The levels lost and not won since, kept under "LEVEL_LOSE" in the
/// preferences store; every change is written and flushed at once.
class LevelBooster {
public:
    static std::vector<std::string> LosedLevels();
    /// Adds the level when it is not in the list yet (nothing is written then).
    static void LevelLose(int pack, int level);
    /// Removes the level; a level not in the list writes nothing.
    static void LevelWin(int pack, int level);
    static bool IsPreviousLost(int pack, int level);
};

}  // namespace grumbold
