/*
 * Turns a whole car hierarchy into a ghost that neither collides nor is moved by forces.
 */
#include "vehicles/rivals/Car2DSkinerModuleBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace grumbold {

void Car2DSkinerModuleBase::Rendering::GhostAlpha(engine::Object* root) {
    if (!root) return;
    for (auto* sr : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
        sr->color = engine::Color(1, 1, 1, 0.5f);
        // Shifting instead of setting keeps the parts' order among themselves: 5 and 3 become -15
        // and -17. A second call would shift them again.
        sr->sortingOrder -= 20;
    }
    for (auto* rb : root->GetComponentsInChildren<engine::Rigidbody>()) rb->SetKinematic(true);
    for (auto* c : root->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
}

}  // namespace grumbold
