/*
 * Adds speed to the object's own local rotation at each update.
 */
#include "race/world/effects/Rotate.h"

#include "engine/scene/Object.h"

namespace grumbold {

void Rotate::Update() { transform().SetLocalRotation(transform().localRotation() + speed); }

}  // namespace grumbold
