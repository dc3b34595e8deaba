#pragma once
// The controller of the level gallery "Levels": it assembles the screen from
// the map and the windows scenes, draws every level from the progress,
// grants the tournament car and decides what a click on a level does.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Image.h"
#include "menus/gallery/ILevelsController.h"

class ILevelsView;
class ILevelsWindowsView;

class LevelGalleryModel : public engine::Component, public ILevelsController {
public:
    static constexpr const char* kMapScene = "LevelsViewCanvas";
    static constexpr const char* kWindowsScene = "LevelsViewCanvasWindows";

    /// The full-screen overlay faded from black when the screen opens.
    engine::Handle<engine::Image> alpha;

    void OnEnable() override;
    void Start() override;

    void OnBackClick() override;
    void OnLevelClick(int pack, int level) override { GoToLevel(pack, level); }
    void GoToLevel(int pack, int level);
    /// The tournament button's way in: the first tournament level.
    void ForNemezis();
    /// Redraws every cell and grants the tournament car once its level 9 is complete.
    void RefreshLevelsIcon();

    static int totalCups();
    static int totalStars();
    /// The cups the boss of packs 1..4 asks for; 0 for any other pack.
    static int needCupsWithBoss(int pack);

    /// The map and the windows once found (none before the second frame, or when missing).
    ILevelsView* view() const;
    ILevelsWindowsView* windowsView() const;

private:
    engine::Routine Entry();
    engine::Routine FadeIn();
    /// Asks for the additive scene; false (logged) when it is not in the build.
    bool LoadPart(const char* scene);

    engine::Handle<engine::Component> view_, windowsView_;
};
