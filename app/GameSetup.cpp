#include "app/GameSetup.h"

#include "app/DevScenes.h"
#include "core/progress/ProgressManager.h"

namespace grumbold {

void SetUpGame(engine::World& world, const engine::AppOptions&) {
    // The player's progress is read once, before the first scene runs.
    ProgressManager::instance();
    RegisterDevScenes(world);
}

}  // namespace grumbold
