/*
 * Passes the zone's lesson to the race manager when the player's car enters, then switches the
 * zone off; contacts it ignores leave the zone armed.
 */
#include "race/tutorial/TutorialTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "race/RaceManager.h"
#include "race/tutorial/TutorialInterface.h"
#include "race/world/objects/ObjectActor.h"

namespace grumbold {

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!TutorialInterface::isTutorial() || !IsPlayerCarTag(other.tag()) || isShowed) return;
    if (auto* race = RaceManager::instance()) race->ShowTutorial(typeTutorialTriger);
    isShowed = true;
    gameObject().SetActive(false);
}

}  // namespace grumbold
