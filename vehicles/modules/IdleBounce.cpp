/*
 * Moves spring anchors one small step per call, with a single direction flag shared by the whole
 * list.
 */
#include "vehicles/modules/IdleBounce.h"

#include "engine/physics/SpringJoint.h"

namespace grumbold {

namespace {
constexpr float kBounceStep = 0.015f;
}  // namespace

void StepIdleBounce(const std::vector<engine::Handle<engine::SpringJoint>>& springs, float top, bool& up) {
    for (const auto& handle : springs) {
        auto* spring = handle.Get();
        float y = spring ? spring->anchor().y : 0;
        if (spring && y < top && up)
            spring->SetAnchor({0, y + kBounceStep});
        else
            up = false;
        // Read again because the climb may have moved the anchor; when the flag turns at the top,
        // sinking starts in the same call.
        y = spring ? spring->anchor().y : 0;
        if (spring && y > 0 && !up)
            spring->SetAnchor({0, y - kBounceStep});
        else
            up = true;
    }
}

}  // namespace grumbold
