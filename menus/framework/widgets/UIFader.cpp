/*
 * Fades the widgets under a root in two ways. Fade runs a routine that writes the alpha itself
 * each frame, while FadeNative hands the change to each widget's CrossFadeAlpha and only waits for
 * its end. Both gather the widgets once at the start, so widgets added during a fade are not
 * touched. Both set the root's active state last.
 */
#include "menus/framework/widgets/UIFader.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace {

std::vector<engine::Handle<engine::Graphic>> ActiveGraphicsUnder(
    engine::Object& root, const std::vector<engine::Handle<engine::Graphic>>* exceptions) {
    std::vector<engine::Handle<engine::Graphic>> out;
    for (auto* g : root.GetComponentsInChildren<engine::Graphic>(false)) {
        bool excepted = exceptions && std::any_of(exceptions->begin(), exceptions->end(),
                                                  [&](const engine::Handle<engine::Graphic>& e) { return e.Get() == g; });
        if (!excepted) out.emplace_back(g);
    }
    return out;
}

void SetAlpha(const std::vector<engine::Handle<engine::Graphic>>& graphics, float alpha) {
    // A widget destroyed during the fade leaves an empty handle and is passed over.
    for (const auto& h : graphics)
        if (auto* g = h.Get()) g->SetTint(g->tint().WithAlpha(alpha));
}

}  // namespace

void UIFader::Fade(const FadeSettings& settings) {
    // A request made while fading is disallowed is dropped, not queued.
    if (!canFade) return;
    fadingRoutines.push_back(StartRoutine(FadeRoutine(settings)));
}

// The settings are taken by value, because the routine outlives the call to Fade and the caller's
// object may be gone by then.
engine::Routine UIFader::FadeRoutine(FadeSettings s) {
    engine::Object* root = s.fadeGroupRoot.Get();
    if (!root) co_return;
    // Must come before the widgets are gathered, since only active ones are found.
    root->SetActive(true);
    const auto graphics = ActiveGraphicsUnder(*root, &s.fadeExceptions);
    float t = 0;
    while (t < 1) {
        const auto& time = world().time();
        if (s.fadeTime <= 0) {
            // A zero or negative time would break the division below, so the fade jumps to its
            // end.
            t = 1;
        } else {
            // Real time when asked (also while the game stands still), else game time.
            const double step = s.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
            t += static_cast<float>(step) / s.fadeTime;
        }
        // Fading from 0 to 1 over 0.5 seconds, a frame of 0.1 seconds adds 0.2 to both t and the
        // alpha. A long last frame can push t past 1, and the clamp stops the alpha from
        // overshooting.
        SetAlpha(graphics, s.startAlpha + (s.endAlpha - s.startAlpha) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    SetAlpha(graphics, s.endAlpha);
    // The root is looked up again through its handle, as it may have been destroyed while the
    // routine waited.
    if (auto* live = s.fadeGroupRoot.Get()) live->SetActive(s.activateRoot);
}

void UIFader::FadeNative(engine::Object* root, float startAlpha, float targetAlpha, float duration,
                         bool setRootActive, const std::vector<engine::Handle<engine::Graphic>>* exceptions,
                         bool ignoreTimeScale) {
    if (!root) return;
    // The flag counts twice: it switches the root on now and is also its state after the fade.
    // With false, an inactive root stays inactive and the fade finds no widgets.
    if (setRootActive) root->SetActive(true);
    const auto graphics = ActiveGraphicsUnder(*root, exceptions && !exceptions->empty() ? exceptions : nullptr);
    // Nothing to fade means no wait either, so the root keeps the state it has now.
    if (graphics.empty()) return;
    for (const auto& h : graphics) {
        // The tint carries the fade, so a fade-in from 0 shows the widget's own colour at its end.
        h->SetTint(h->tint().WithAlpha(startAlpha));
        h->CrossFadeAlpha(targetAlpha, duration, ignoreTimeScale);
    }
    StartRoutine(timeScaleIndependentSeconds(duration, root, setRootActive));
}

engine::Routine UIFader::timeScaleIndependentSeconds(float seconds, engine::Handle<engine::Object> root, bool active) {
    co_await engine::WaitRealSeconds(seconds);
    if (auto* live = root.Get()) live->SetActive(active);
}
