#pragma once
// What a car not yet owned asks of the player, as the unlocking rules decide
// it: car 1 the won levels up to the Desert boss and then its coins, car 4
// the tournament's levels. The card and the locked window both draw it.
#include "core/data/ShopData.h"

#include <string>

namespace garage {

struct CarLock {
    enum class Goal {
        None,        ///< not to be had on this screen
        WonRun,      ///< every level won from the first up to `needed` (the displayed number)
        Tournament,  ///< the tournament's levels 1 to `needed` completed
    };
    Goal goal = Goal::None;
    int done = 0;
    int needed = 0;
    /// Coins paid once the goal is met; 0 when none are asked.
    int coins = 0;

    bool met() const { return goal != Goal::None && done >= needed; }
    /// "done/needed", as the card and the window show it.
    std::string Progress() const { return std::to_string(done) + "/" + std::to_string(needed); }
};

/// The lock of `car` with its price record, from the progress store now.
CarLock LockOf(int car, const SerializableClasses::ShopData& prices);

}  // namespace garage
