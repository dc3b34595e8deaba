/*
 * Runs the fortune button as a coroutine: it looks up the animator and glow once, then each frame
 * sets label, animation and glow from the time left and the stored spins. Targets are kept as
 * handles and fetched anew after each suspension, because a widget may be gone by then.
 */
#include "menus/garage/FortuneButtonTimer.h"

#include "core/progress/ProgressManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "menus/rewards/fortune/FortuneView.h"

#include <cstdio>

namespace garage {

std::string CountdownText(int seconds) {
    const int day = 24 * 3600;
    // The remainder drops whole days: 90061 becomes 3661, shown as "01:01:01". A negative
    // remainder gets a day added, so -1 becomes 86399, "23:59:59".
    int s = seconds % day;
    if (s < 0) s += day;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

engine::Routine RunFortuneTimer(engine::Handle<engine::Button> button, engine::Handle<engine::Text> timer) {
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Object> glow;
    if (auto* b = button.Get()) {
        if (auto* art = b->gameObject().FindChild("Art")) {
            if (auto* child = art->FindChild("Button")) animator = child->GetComponent<engine::Animator>();
            glow = art->FindChild("glow");
        }
    }
    for (;;) {
        const int seconds = FortuneView::minTimeToFreeOrVideoSpin();
        const bool due = seconds <= 0 || ProgressManager::instance().game().freespins > 0;
        if (auto* t = timer.Get()) {
            t->localizationKey = due ? "FREE" : "";
            t->text = due ? "FREE" : CountdownText(seconds);
        }
        if (auto* a = animator.Get()) a->SetEnabled(due);
        if (auto* g = glow.Get()) g->SetActive(due);
        co_await engine::NextFrame();
    }
}

}  // namespace garage
