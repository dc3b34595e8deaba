/*
 * Scans the list once, skipping dead handles and keeping the best so far.
 */
#include "vehicles/modules/NearestTarget.h"

#include "engine/scene/Object.h"

namespace grumbold {

engine::Object* NearestTarget(const std::vector<engine::Handle<engine::Object>>& targets, const engine::Object* from) {
    engine::Object* choice = nullptr;
    float best = 0;
    for (const auto& h : targets) {
        engine::Object* t = h.Get();
        if (!t) continue;
        const float d = from ? engine::Vec2::Distance(t->position(), from->position()) : 0;
        // The strict comparison keeps the earlier target on a tie; without `from` all distances
        // are 0.
        if (!choice || d < best) {
            choice = t;
            best = d;
        }
    }
    return choice;
}

}  // namespace grumbold
