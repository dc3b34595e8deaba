// The rules by which levels open and the current level moves on.
#include "core/progress/ProgressManager.h"

// Opens by the active pack and level alone; it does not check that the level was won.
void ProgressManager::OpenNextLevel() {
    Levels& lv = instance().levels();
    const int p = lv.activePack;
    const int l = lv.activeLevel;
    if (l <= 11) {
        lv.Pack(p).Level(l + 1).isOpen = true;
        // A boss win opens two ways on: 2/9 opens 2/10 and also pack 3 with its level 1. Pack 4's
        // boss opens just 4/10, so pack 5 is not opened here.
        if (p <= 3 && l == 9) {
            lv.Pack(p + 1).isOpen = true;
            lv.Pack(p + 1).Level(1).isOpen = true;
        }
    } else if (p == 4 && l == 12) {
        engine::Log::Warning("The last level is won!!! ///Todo goto level gallery! Maybe...");
    }
    SaveAll();
}

void ProgressManager::SetNextLevelAsCurrent() {
    Levels& lv = instance().levels();
    const int p = lv.activePack;
    const int l = lv.activeLevel;
    lv.CheckUpdate();
    // The level must be marked complete before this call, or the active pair stays put.
    if (!lv.Pack(p).Level(l).isComplete) {
        engine::Log::Warning("Can't set active next level because current is not complete!");
        return;
    }
    if (l <= 11) {
        // After a boss the next pack comes before the bonus levels: 1/9 moves to 2/1, but 4/9 to
        // 4/10. Level 12 stays current.
        if (p <= 3 && l == 9) {
            lv.activePack = static_cast<std::uint8_t>(p + 1);
            lv.activeLevel = 1;
        } else {
            lv.activeLevel = static_cast<std::uint8_t>(l + 1);
        }
    }
    SaveAll();
}

void ProgressManager::OpenAllLevels() {
    ProgressManager& pm = instance();
    Levels& lv = pm.levels();
    for (int p = 1; p <= 5; ++p) {
        lv.Pack(p).isOpen = true;
        for (int l = 1; l <= 12; ++l) lv.Pack(p).Level(l).isOpen = true;
    }
    pm.levels(lv);
}
