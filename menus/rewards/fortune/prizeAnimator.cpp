/*
 * Passes the win animation's closing event on to the window found among its parents, looking that
 * window up again whenever the handle kept from the first frame is empty.
 */
#include "menus/rewards/fortune/prizeAnimator.h"

#include "engine/scene/Object.h"
#include "menus/rewards/fortune/FortuneView.h"

void prizeAnimator::Start() { fortuneView = gameObject().GetComponentInParent<FortuneView>(); }

void prizeAnimator::EndAnimPrizeEvent() {
    if (!fortuneView.Get()) fortuneView = gameObject().GetComponentInParent<FortuneView>();
    if (auto* view = fortuneView.Get()) view->prizeEvent();
}

bool prizeAnimator::OnMessage(std::string_view name, const std::any&) {
    if (name != "EndAnimPrizeEvent") return false;
    EndAnimPrizeEvent();
    return true;
}
