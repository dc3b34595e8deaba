#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Clips what is under its object to the object's rectangle: nothing is
/// drawn outside it and nothing outside it can be touched (a scroll view's
/// viewport). Turned rectangles clip to their upright bounds.
class RectMask : public Component {};

}  // namespace engine
