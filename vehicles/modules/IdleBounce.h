#pragma once
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class SpringJoint;
}

namespace grumbold {

/// One step of the suspension's idle bounce, the same in both module
/// generations: each spring's own anchor climbs 0.015 towards `top` while
/// `up` is set and sinks 0.015 towards 0 once it is clear; `up` turns at
/// either end, so the body bobs on its springs.
void StepIdleBounce(const std::vector<engine::Handle<engine::SpringJoint>>& springs, float top, bool& up);

}  // namespace grumbold
