#pragma once
#include "engine/scene/Component.h"

namespace grumbold {

/// Marks an object whose children the activator switches on and off as one.
class ObjectGroup : public engine::Component {};

}  // namespace grumbold
