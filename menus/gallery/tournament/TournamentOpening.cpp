/*
 * A single guarded rule: it opens pack 5 with its first level, scrolls the map there, saves, and
 * only then has the windows announce it.
 */
#include "menus/gallery/tournament/TournamentOpening.h"

#include "core/progress/ProgressManager.h"
#include "menus/gallery/map/ILevelsView.h"
#include "menus/gallery/windows/ILevelsWindowsView.h"
#include "menus/gallery/LevelGalleryModel.h"

bool OpenTournamentWhenDue(int pack, int level, bool isComplete, ILevelsView& view, LevelGalleryModel* model) {
    auto& progress = ProgressManager::instance();
    // turnireShowed is the once-only latch: it is set before SaveAll, so later calls stop here.
    if (pack != 2 || level != 3 || !isComplete || progress.game().turnireShowed) return false;
    auto& levels = progress.levels();
    levels.Pack(5).isOpen = true;
    levels.Pack(5).Level(1).isOpen = true;
    view.AutoScroll(5, 1);
    progress.game().turnireShowed = true;
    levels.activePack = 5;
    levels.activeLevel = 1;
    ProgressManager::SaveAll();
    if (auto* windows = model ? model->windowsView() : nullptr) windows->ShowTurnireOpened();
    return true;
}
