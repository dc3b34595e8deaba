#pragma once
#include "core/progress/ProgressManager.h"

namespace garage {

/// The levels of packs 1 to lastPack (each pack's level slots from 1 up)
/// whose flag is set: their stars (isMissionWin) or their cups (isFirstPlace).
inline int CountLevels(int lastPack, bool progress::LevelInfo::*flag) {
    auto& levels = ProgressManager::instance().levels();
    int count = 0;
    for (int p = 1; p <= lastPack; ++p) {
        auto& pack = levels.Pack(p);
        for (int l = 1; l < static_cast<int>(pack.level.size()); ++l) count += pack.Level(l).*flag;
    }
    return count;
}

}  // namespace garage
