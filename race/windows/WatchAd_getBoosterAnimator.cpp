/*
 * Relays animation events, received as messages by name, to the race windows: the end of the
 * closing animation makes the nearest CanvasWindows above hide the booster window, while a name it
 * does not know returns false.
 */
#include "race/windows/WatchAd_getBoosterAnimator.h"

#include "engine/scene/Object.h"
#include "race/windows/CanvasWindows.h"

namespace grumbold {

void WatchAd_getBoosterAnimator::Start() { canvasWindows = gameObject().GetComponentInParent<CanvasWindows>(); }

void WatchAd_getBoosterAnimator::EndAnimOut() {
    // Retried here so that a message arriving while the handle is empty, for instance before
    // Start, can still reach the overlay.
    if (!canvasWindows.Get()) canvasWindows = gameObject().GetComponentInParent<CanvasWindows>();
    if (auto* w = canvasWindows.Get()) w->HideBoosterWindow();
}

bool WatchAd_getBoosterAnimator::OnMessage(std::string_view name, const std::any&) {
    if (name == "EndAnimIn") EndAnimIn();
    else if (name == "EndAnimOut") EndAnimOut();
    else return false;
    return true;
}

}  // namespace grumbold
