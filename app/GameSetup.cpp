#include "app/GameSetup.h"

#include "app/DevScenes.h"

namespace grumbold {

void SetUpGame(engine::World& world, const engine::AppOptions&) { RegisterDevScenes(world); }

}  // namespace grumbold
