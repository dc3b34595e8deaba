#include "race/world/effects/OffObjAfterAnim.h"

#include "engine/scene/Object.h"

namespace grumbold {

void OffObjAfterAnim::Deativator(const std::string& state) { StartRoutine(PlayThenOff(state)); }

engine::Routine OffObjAfterAnim::PlayThenOff(std::string state) {
    auto* a = anim.Get();
    if (!a) co_return;
    a->CrossFade(state, 1);
    // The cross-fade starts at the animator's next update: this is still the state before it.
    const float length = a->GetCurrentAnimatorStateInfo().length;
    co_await engine::WaitRealSeconds(length);
    if (auto* o = G_O.Get()) o->SetActive(false);
}

}  // namespace grumbold
