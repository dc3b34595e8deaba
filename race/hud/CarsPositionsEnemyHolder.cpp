/*
 * Swaps a slider's two pictures by switching one object off and the other on; an empty handle is
 * skipped.
 */
#include "race/hud/CarsPositionsEnemyHolder.h"

#include "engine/scene/Object.h"

namespace grumbold {

void CarsPositionsEnemyHolder::SetDead() {
    if (auto* o = ObjAlive.Get()) o->SetActive(false);
    if (auto* o = ObjDead.Get()) o->SetActive(true);
}

void CarsPositionsEnemyHolder::SetAlive() {
    if (auto* o = ObjAlive.Get()) o->SetActive(true);
    if (auto* o = ObjDead.Get()) o->SetActive(false);
}

}  // namespace grumbold
