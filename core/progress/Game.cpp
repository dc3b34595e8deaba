/*
 * Gives the field tables for the player's record and its nested counters, and repairs the length
 * of the car ownership list. The repair changes the list first and then asks the ProgressManager
 * to save the game record.
 */
#include "core/progress/Game.h"

#include "core/progress/ProgressManager.h"

namespace progress {

const XML::Record<Statistics>& Statistics::Fields() {
    static const XML::Record<Statistics> table{"ProgressManager+Statistics", {
        {"killsByRocket", &Statistics::killsByRocket},
        {"flipsDone", &Statistics::flipsDone},
        {"tournamentWon", &Statistics::tournamentWon},
        {"coinsEarned", &Statistics::coinsEarned},
        {"killsByRam", &Statistics::killsByRam},
        {"totalKills", &Statistics::totalKills},
    }};
    return table;
}

const XML::Record<Game>& Game::Fields() {
    // Built on the first call and then shared. Its last entry, statistics, is itself a struct with
    // its own table above.
    static const XML::Record<Game> table{"ProgressManager+Game", {
        {"foundProgress", &Game::foundProgress},
        {"loginToGp", &Game::loginToGp},
        {"losePodryad", &Game::losePodryad},
        {"loseBoss", &Game::loseBoss},
        {"freespins", &Game::freespins},
        {"useBoosterVideo", &Game::useBoosterVideo},
        {"realActiveCar", &Game::realActiveCar},
        {"activeCar", &Game::activeCar},
        {"activeTurnireCar", &Game::activeTurnireCar},
        {"currency", &Game::currency},
        {"energy", &Game::energy},
        {"bitcoins", &Game::bitcoins},
        {"bitcoinsValue", &Game::bitcoinsValue},
        {"numStateBitCoins", &Game::numStateBitCoins},
        {"activeLevelSelected", &Game::activeLevelSelected},
        {"isInfinite", &Game::isInfinite},
        {"lastAddedDate", &Game::lastAddedDate},
        {"turnireShowed", &Game::turnireShowed},
        {"bonusCarAdded", &Game::bonusCarAdded},
        {"gameCenterCheckedCloudSave", &Game::gameCenterCheckedCloudSave},
        {"boughtCars", &Game::boughtCars},
        {"statistics", &Game::statistics},
    }};
    return table;
}

void Game::CheckUpdate() {
    // A list of the right length returns here, so calling this repeatedly costs no further saves.
    if (boughtCars.size() == kCarCount) return;
    // Entries already there keep their car numbers: {true, false, true} becomes {true, false,
    // true, false, false}. A longer list is cut after car 4, and the ownership flags beyond it are
    // lost.
    boughtCars.resize(kCarCount, false);
    // Comes after the resize so that the saved list has its five entries.
    ProgressManager::instance().SaveField("p_game");
}

}  // namespace progress
