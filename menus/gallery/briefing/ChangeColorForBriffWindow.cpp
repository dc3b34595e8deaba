/*
 * Collects the marked images below its object and colours them by the active level. Start gathers
 * the triggers and remembers the active pack and level, ForStart applies the first tint after a
 * short wait, and Update applies it again when either value changes.
 */
#include "menus/gallery/briefing/ChangeColorForBriffWindow.h"

#include "core/progress/ProgressManager.h"
#include "engine/scene/Object.h"

engine::Color ChangeColorForBriffWindow::ColorFor(int level) const {
    if (level == 9) return ForBoses;
    return level > 9 ? ForArena : ForLevel;
}

void ChangeColorForBriffWindow::Start() {
    // Full opacity is forced on the three tints, whatever alpha they were given.
    ForLevel.a = ForArena.a = ForBoses.a = 1;
    Images.clear();
    for (auto* trigger : gameObject().GetComponentsInChildren<ChangeColorForBriffWindowTrigger>(true))
        Images.emplace_back(trigger);
    CountsList = static_cast<int>(Images.size());
    collected_ = true;
    StartRoutine(ForStart());
    const auto& levels = ProgressManager::instance().levels();
    packStart = levels.activePack;
    levelStart = levels.activeLevel;
}

engine::Routine ChangeColorForBriffWindow::ForStart() {
    // By then every trigger has taken its image.
    co_await engine::WaitSeconds(0.1f);
    // Reads the active level at this moment, so a change during the wait is covered, and images
    // that an earlier Apply skipped because their trigger had none yet are tinted now.
    Apply();
}

void ChangeColorForBriffWindow::Apply() {
    const engine::Color c = ColorFor(ProgressManager::instance().levels().activeLevel);
    for (auto& trigger : Images)
        if (auto* t = trigger.Get())
            if (auto* image = t->Images.Get()) image->color = c;
}

void ChangeColorForBriffWindow::Update() {
    if (!collected_) return;
    const auto& levels = ProgressManager::instance().levels();
    // Both values are compared, since level 3 of another pack has the same number but is a
    // different selection.
    if (levels.activePack == packStart && levels.activeLevel == levelStart) return;
    Apply();
    packStart = levels.activePack;
    levelStart = levels.activeLevel;
}
