/*
 * Links the map's cells to the gallery's controller. Init must come first: it fills the table of
 * cells that the state, active level and scroll calls look up, and gives each cell a callback that
 * leads through OnLevelClick to the controller. Start deals with the two car previews and starts
 * the pulse, which scales whatever SetActiveLevel has put in the shared list.
 */
#include "menus/gallery/map/GalleryCanvasView.h"
#include "menus/gallery/tournament/TournamentOpening.h"

#include "core/game/GameManager.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "menus/gallery/ILevelsController.h"
#include "menus/gallery/LevelGalleryModel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string Address(int pack, int level) { return "[" + std::to_string(pack) + "," + std::to_string(level) + "]"; }

void WireCarSelect(engine::Object* preview, const char* clickedKey, engine::Component& owner) {
    auto* button = preview ? preview->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The click is saved before the scene changes, so the next time the map starts ShowPreview
    // finds it and hides the whole preview.
    button->onClick.Add(&owner, [clickedKey] {
        auto& prefs = engine::Prefs::Current();
        prefs.SetInt(clickedKey, 1);
        prefs.Save();
        GameManager::instance()->LoadLevel("CarSelect", true);
    });
}

}  // namespace

void GalleryCanvasView::Start() {
    WireCarSelect(previewPredatorUnLocked.Get(), kPredatorClicked, *this);
    WireCarSelect(previewDefenderUnLocked.Get(), kDefenderClicked, *this);
    auto& progress = ProgressManager::instance();
    const auto& level = progress.levels().Pack(2).Level(9);
    const auto& owned = progress.game().boughtCars;
    // The first preview is earned by either kind of win on level 9 of pack 2. The second asks only
    // whether the tournament key exists, whatever its value.
    ShowPreview(level.isFirstPlace || level.isMissionWin, owned[1], kPredatorClicked, previewPredatorLocked.Get(),
                previewPredatorUnLocked.Get());
    ShowPreview(engine::Prefs::Current().HasKey(kTournamentWon), owned[4], kDefenderClicked,
                previewDefenderLocked.Get(), previewDefenderUnLocked.Get());
    if (animateActiveCells) StartRoutine(AnimateActiveCells());
}

// An unearned preview is left as the scene built it. An earned one loses its dark picture, then
// either shows its button or, once the car is owned or the button was clicked before, disappears
// whole through the button's parent.
void GalleryCanvasView::ShowPreview(bool earned, bool owned, const char* clickedKey, engine::Object* locked,
                                    engine::Object* unlocked) {
    if (!earned) return;
    if (locked) locked->SetActive(false);
    if (!unlocked) return;
    if (owned || engine::Prefs::Current().GetInt(clickedKey, 0) != 0) {
        if (auto* whole = unlocked->parent()) whole->SetActive(false);
    } else {
        unlocked->SetActive(true);
    }
}

void GalleryCanvasView::Init(ILevelsController& controller) {
    // Both casts may give null. Without a component controller, level taps are logged as errors
    // and the back button does nothing; without a LevelGalleryModel, the tournament check is
    // passed a null model.
    controller_ = dynamic_cast<engine::Component*>(&controller);
    model = dynamic_cast<LevelGalleryModel*>(&controller);
    if (auto* parent = gameObject().parent()) scrollRect = parent->GetComponent<engine::ScrollRect>();
    if (!scrollRect.Get()) engine::Log::Warning("level map: no scroll view above the map; it will not scroll to a level");
    const engine::Handle<GalleryCanvasView> self(this);
    for (auto* cell : world().FindObjectsOfType<CellContainer>(true)) {
        const int p = cell->Pack(), l = cell->Level();
        if (p < 1 || p > 5 || l < 1 || l > 12) {
            engine::Log::Warning("level map: a cell for level " + Address(p, l) + ", which is no level; left out");
            continue;
        }
        // The same cell met again by a second Init is no duplicate, so it passes without a
        // warning.
        if (cells[p][l].Get() && cells[p][l].Get() != cell)
            engine::Log::Warning("level map: two cells for level " + Address(p, l) + "; the later one is used");
        // The callback is kept by the cell, so it holds a handle and not a bare pointer: a tap
        // reported after this view is gone is dropped.
        cell->Init([self](int pack, int level) {
            if (auto* view = self.Get()) view->OnLevelClick(pack, level);
        });
        cells[p][l] = cell;
    }
    if (auto* b = back.Get())
        b->onClick.Add(this, [this] {
            if (auto* c = dynamic_cast<ILevelsController*>(controller_.Get())) c->OnBackClick();
        });
}

void GalleryCanvasView::OnLevelClick(int pack, int level) {
    auto* c = dynamic_cast<ILevelsController*>(controller_.Get());
    if (!c) {
        engine::Log::Error("controller is null");
        return;
    }
    c->OnLevelClick(pack, level);
}

void GalleryCanvasView::SetLevelState(int pack, int level, bool isLocked, bool isComplete, bool star, bool mission) {
    // The range is tested before the table is indexed; a level outside it ends in the same error
    // as an empty slot.
    auto* cell = pack >= 1 && pack <= 5 && level >= 1 && level <= 12 ? cells[pack][level].Get() : nullptr;
    if (!cell) {
        engine::Log::Error("cell " + Address(pack, level) + "is null");
        return;
    }
    cell->SetState(isLocked, isComplete, star, mission);
    OpenTournamentWhenDue(pack, level, isComplete, *this, model.Get());
}

void GalleryCanvasView::SetActiveLevel(int pack, int level) {
    auto* cell = pack >= 1 && pack <= 5 && level >= 1 && level <= 12 ? cells[pack][level].Get() : nullptr;
    if (!cell) {
        engine::Log::Error("cell is null");
        return;
    }
    cell->SetActive(true);
    // The list only grows. The pulse walks it afresh every frame, so a level made active after
    // Start joins in without a restart.
    for (auto& o : cell->ObjectsForAnimation()) objectForAnim.push_back(o);
}

// The caller must keep pack and level within the table, as AutoScroll does by clamping; there is
// no range check here.
std::optional<float> GalleryCanvasView::GetLevelIconPosition(int pack, int level) const {
    const CellContainer* first = cells[1][5].Get();
    const CellContainer* last = cells[5][5].Get();
    const CellContainer* cell = cells[pack][level].Get();
    if (!first || !last || !cell) {
        // Names the first cell found missing: [1,5], then [5,5], then the one asked for.
        engine::Log::Warning("level map: no cell " + Address(!first ? 1 : !last ? 5 : pack, !first || !last ? 5 : level) +
                             " to scroll by; the map stays where it is");
        return std::nullopt;
    }
    const float x1 = first->gameObject().localPosition().x;
    const float x5 = last->gameObject().localPosition().x;
    const float x = cell->gameObject().localPosition().x;
    const float span = std::fabs(x5 - x1);
    if (span <= 0) {
        engine::Log::Warning("level map: cells [1,5] and [5,5] share their x; the map stays where it is");
        return std::nullopt;
    }
    // Measured from cell [1,5] itself, so the rule holds wherever the first
    // location sits on the map.
    return (x - x1) / span;
}

void GalleryCanvasView::AutoScroll(int p, int l) {
    const auto position = GetLevelIconPosition(std::clamp(p, 1, 5), std::clamp(l, 1, 12));
    if (!position) return;
    if (auto* scroll = scrollRect.Get()) {
        auto n = scroll->normalizedPosition();
        n.x = std::clamp(*position, 0.0f, 1.0f);
        scroll->SetNormalizedPosition(n);
    }
}

engine::Routine GalleryCanvasView::AnimateActiveCells() {
    float time = 0, direction = 1;
    bool first = true;
    for (;;) {
        // The direction is set by the side on which time left 0..1, not flipped, so after one long
        // frame it keeps heading back until it is in range again. Time itself is not clamped, so
        // the curve can be read slightly outside 0..1. At speed 2 one sweep takes about half a
        // second.
        if (!first) direction = time > 1 ? -1.0f : time < 0 ? 1.0f : direction;
        first = false;
        const float s = IconAnimCurve.Evaluate(time);
        for (auto& o : objectForAnim)
            if (auto* obj = o.Get()) obj->SetLocalScale({s, s});
        time += direction * static_cast<float>(world().time().deltaTime) * animSpeed;
        // Hands control back until the next frame; the loop has no other way to pause.
        co_await engine::NextFrame();
    }
}
