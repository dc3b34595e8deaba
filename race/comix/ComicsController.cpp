/*
 * Start runs a routine that alternates waits and animations, taking animationList in order.
 */
#include "race/comix/ComicsController.h"

#include "engine/ui/animation/Animation.h"

namespace grumbold {

void ComicsController::Start() { StartRoutine(PlayAnim()); }

engine::Routine ComicsController::PlayAnim() {
    auto play = [this](std::size_t i) {
        if (i < animationList.size())
            if (auto* a = animationList[i].Get()) a->Play();
    };
    // The waits add up, so the turns fall at 0.3, 1.3, 2.3, 3.3 and 3.8 s.
    const double waits[] = {0.3, 1, 1, 1, 0.5};
    for (std::size_t i = 0; i < 5; ++i) {
        co_await engine::WaitSeconds(waits[i]);
        play(i);
    }
}

}  // namespace grumbold
