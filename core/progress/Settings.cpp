/*
 * Names the fields of the settings and challenge records for storage and gives checked access to
 * the daily challenges. Settings is stored as a single entry with its challenges nested inside, so
 * a change to any one of them is saved by writing the whole record.
 */
#include "core/progress/Settings.h"

namespace progress {

// The daily, weekly and monthly challenges share this type, so an entry renamed here changes how
// all of them are stored.
const XML::Record<ForChalenges>& ForChalenges::Fields() {
    static const XML::Record<ForChalenges> table{"ProgressManager+ForChalenges", {
        {"RT", &ForChalenges::RT},
        {"MT", &ForChalenges::MT},
        {"killEnemy", &ForChalenges::killEnemy},
        {"makeFlip", &ForChalenges::makeFlip},
        {"collectedCoins", &ForChalenges::collectedCoins},
        {"collectedCup", &ForChalenges::collectedCup},
        {"Completed", &ForChalenges::Completed},
        {"revard", &ForChalenges::revard},
        {"kilkist", &ForChalenges::kilkist},
    }};
    return table;
}

// Callers must test for nullptr even after OnLoaded has limited forDailyStart to 0..2, since that
// check uses the constant 3 and not the stored length. With two stored entries, index 2 passes
// there and gives nullptr here. The pointer goes into the vector and is lost when dailyChal is
// resized or replaced.
ForChalenges* Settings::DailyChallenge(int index) {
    if (index < 0 || index >= static_cast<int>(dailyChal.size())) return nullptr;
    return &dailyChal[static_cast<std::size_t>(index)];
}

const XML::Record<Settings>& Settings::Fields() {
    static const XML::Record<Settings> table{"ProgressManager+Settings", {
        {"showGDPRads", &Settings::showGDPRads},
        {"GDPRads", &Settings::GDPRads},
        {"isMusic", &Settings::isMusic},
        {"isSound", &Settings::isSound},
        {"isLeftHanded", &Settings::isLeftHanded},
        {"isExtraControlls", &Settings::isExtraControlls},
        {"isGhost", &Settings::isGhost},
        {"isTilt", &Settings::isTilt},
        {"timerForRuby", &Settings::timerForRuby},
        {"timerForFuel", &Settings::timerForFuel},
        {"CollReclamForRuby", &Settings::CollReclamForRuby},
        {"CollReclamForFuel", &Settings::CollReclamForFuel},
        {"chalengesStart", &Settings::chalengesStart},
        {"StartDailt", &Settings::StartDailt},
        {"StartWeek", &Settings::StartWeek},
        {"StartMonth", &Settings::StartMonth},
        {"forDailyStart", &Settings::forDailyStart},
        {"dailyChal", &Settings::dailyChal},
        {"weekChal", &Settings::weekChal},
        {"monthChal", &Settings::monthChal},
        {"TimerDaily", &Settings::TimerDaily},
        {"TimerWeek", &Settings::TimerWeek},
        {"TimerMonth", &Settings::TimerMonth},
        {"StartMissionsCoin", &Settings::StartMissionsCoin},
        {"StartMissionsKils", &Settings::StartMissionsKils},
        {"StartMissionsFlips", &Settings::StartMissionsFlips},
        {"StartMissionsCups", &Settings::StartMissionsCups},
    }};
    return table;
}

}  // namespace progress
