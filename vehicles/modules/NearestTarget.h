#pragma once
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Object;
}

namespace grumbold {

/// The launchers' choice of target, in both module generations: the live
/// target nearest to `from` in the plane, the earlier one in the list on a
/// tie (the first live one when there is nothing to measure from); none
/// when no target lives.
engine::Object* NearestTarget(const std::vector<engine::Handle<engine::Object>>& targets, const engine::Object* from);

}  // namespace grumbold
