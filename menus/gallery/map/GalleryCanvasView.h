#pragma once
// The gallery's scrolling map "GalleryCanvasView" in the scene
// "LevelsViewCanvas": a cell per level of the five locations with its state,
// the scroll to a level, taps on cells reported to the gallery's controller
// and the two car previews that lead to car selection.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "menus/gallery/map/CellContainer.h"
#include "menus/gallery/map/ILevelsView.h"

#include <array>
#include <optional>
#include <vector>

class LevelGalleryModel;

class GalleryCanvasView : public engine::Component, public ILevelsView {
public:
    static constexpr const char* kPredatorClicked = "levels_predator_clicked";
    static constexpr const char* kDefenderClicked = "levels_defender_clicked";
    static constexpr const char* kTournamentWon = "TournamentWon";

    /// The pulse of the active cells.
    engine::AnimationCurve IconAnimCurve;
    float animSpeed = 2;
    /// The scene's choice: pulse the active cells from the map's first frame.
    bool animateActiveCells = false;
    /// Car 1's and car 4's previews; each unlocked one is a button whose parent is the whole preview.
    engine::Handle<engine::Object> previewPredatorLocked, previewPredatorUnLocked;
    engine::Handle<engine::Object> previewDefenderLocked, previewDefenderUnLocked;
    /// [pack][level], packs 1..5 and levels 1..12; row and column 0 stay empty.
    std::array<std::array<engine::Handle<CellContainer>, 13>, 6> cells;
    engine::Handle<LevelGalleryModel> model;
    engine::Handle<engine::ScrollRect> scrollRect;
    std::vector<engine::Handle<engine::Object>> objectForAnim;
    engine::Handle<engine::Button> back;

    void Start() override;

    void Init(ILevelsController& controller) override;
    void SetActiveLevel(int pack, int level) override;
    void SetLevelState(int pack, int level, bool isLocked, bool isComplete, bool star, bool mission) override;
    void OnLevelClick(int pack, int level) override;
    void AutoScroll(int p, int l) override;

    /// The scroll view's normalised position that brings the cell in view:
    /// 0 at cell [1,5], 1 at cell [5,5], by the cells' x. None (logged)
    /// without those cells or when they share their x.
    std::optional<float> GetLevelIconPosition(int pack, int level) const;
    /// Scales the active cells by the curve, back and forth, for as long as the map lives.
    engine::Routine AnimateActiveCells();

private:
    void ShowPreview(bool earned, bool owned, const char* clickedKey, engine::Object* locked, engine::Object* unlocked);
    engine::Handle<engine::Component> controller_;
};
