#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace grumbold {

/// The points a walker heads for, in turn, in its parent's space.
class WaypointPath : public engine::Component {
public:
    std::vector<engine::Vec2> waypoints;
};

}  // namespace grumbold
