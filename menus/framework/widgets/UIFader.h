#pragma once
#include "core/singleton/SinglentonComponent.h"
#include "engine/routine/Routine.h"
#include "menus/framework/widgets/FadeSettings.h"

#include <vector>

/// The application's one fader of widget groups (found in the scene or made
/// under "AutoSinglentons" on first use of `instance`).
class UIFader : public grumbold::SinglentonComponent<UIFader> {
public:
    /// While false, Fade requests are ignored.
    bool canFade = true;
    /// Every routine Fade started, in order; entries are never removed.
    std::vector<engine::RoutineId> fadingRoutines;

    /// Fades the widgets under the request's root, one step per frame
    /// starting in this frame; nothing when fading is not allowed.
    void Fade(const FadeSettings& settings);
    /// Sets the widgets under the root to the start alpha and cross-fades them
    /// to the target; after `duration` real seconds the root's active state
    /// becomes `setRootActive`. A root without widgets is left alone.
    void FadeNative(engine::Object* root, float startAlpha, float targetAlpha, float duration, bool setRootActive,
                    const std::vector<engine::Handle<engine::Graphic>>* exceptions, bool ignoreTimeScale);
    /// Stops every routine of the fader; what was reached stays.
    void StopFade() { StopAllRoutines(); }
    /// Kept for the screens that call it; it does nothing.
    void FadeCanvas() {}

private:
    engine::Routine FadeRoutine(FadeSettings settings);
    engine::Routine timeScaleIndependentSeconds(float seconds, engine::Handle<engine::Object> root, bool active);
};
