/*
 * Each switch-on starts a coroutine that polls the renderers until none is visible, then switches
 * the object off and ends.
 */
#include "race/world/activation/DisableOnInvisible.h"

#include "engine/scene/Object.h"

namespace grumbold {

void DisableOnInvisible::OnEnable() {
    if (rends.empty())
        for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>()) rends.emplace_back(r);
    // An object with no renderers stays on; the watch would otherwise take it for unseen.
    if (rends.empty()) return;
    StartRoutine(Watch());
}

bool DisableOnInvisible::AnyVisible() const {
    for (const auto& h : rends)
        if (auto* r = h.Get(); r && r->isVisible()) return true;
    return false;
}

engine::Routine DisableOnInvisible::Watch() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    for (;;) {
        if (!AnyVisible()) {
            gameObject().SetActive(false);
            co_return;
        }
        // Visibility is polled every fourth frame, so switching off can lag slightly.
        for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
    }
}

}  // namespace grumbold
