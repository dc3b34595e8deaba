/*
 * Finds the player's car through the race manager, again whenever the kept handle is empty.
 */
#include "race/hud/UIInfo.h"

#include "race/RaceManager.h"

namespace grumbold {

engine::Object* UIInfoCanvas::MainCharactor() {
    if (!mainCharactor.Get())
        if (auto* race = RaceManager::instance()) mainCharactor = race->car();
    return mainCharactor.Get();
}

}  // namespace grumbold
