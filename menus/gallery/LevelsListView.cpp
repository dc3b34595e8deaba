/*
 * Builds the plain level grid and keeps its cells in step with what the controller reports.
 * BuildLevelsViewCanvas fills `cells` and `back`, which must be done before Init attaches the
 * click handlers. The controller then calls SetLevelState and, for a level to be highlighted,
 * SetActiveLevel after it. A tap travels from the button through OnLevelClick to the controller;
 * the view itself decides nothing about whether a level may be played.
 */
#include "menus/gallery/LevelsListView.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/framework/WidgetBuilder.h"
#include "menus/gallery/ILevelsController.h"
#include "menus/gallery/LevelGalleryModel.h"
#include "menus/gallery/TournamentOpening.h"

#include <string>

namespace {

const engine::Color kLocked = engine::Color::Bytes(110, 120, 140);
const engine::Color kOpen = engine::Color::Bytes(255, 255, 255);
const engine::Color kComplete = engine::Color::Bytes(150, 230, 120);
const engine::Color kActive = engine::Color::Bytes(255, 214, 90);

void Show(const engine::Handle<engine::Object>& o, bool on) {
    if (auto* obj = o.Get()) obj->SetActive(on);
}

void Tint(const engine::Handle<engine::Button>& b, engine::Color c) {
    if (auto* button = b.Get())
        if (auto* image = button->GetComponent<engine::Image>()) image->color = c;
}

// Levels 1..9 count on across the locations; the bonus levels 10..12 are B1..B3.
std::string Number(int pack, int level) {
    // Nine numbered levels a pack: 2-1 gives 10 and 5-9 gives 45, while 3-11 gives "B2". Bonus
    // labels repeat in each pack.
    return level <= 9 ? std::to_string((pack - 1) * 9 + level) : "B" + std::to_string(level - 9);
}

}  // namespace

LevelsListView::Cell* LevelsListView::At(int pack, int level) {
    // The range is tested first, so the array is never indexed outside its 6 x 13 entries. A cell
    // without a live button counts as missing.
    if (pack < 1 || pack > 5 || level < 1 || level > 12 || !cells[pack][level].button.Get()) {
        engine::Log::Error("cell [" + std::to_string(pack) + "," + std::to_string(level) + "]is null");
        return nullptr;
    }
    return &cells[pack][level];
}

void LevelsListView::Init(ILevelsController& controller) {
    // Held as a component handle rather than a bare reference, so each click can check that the
    // controller still exists. A controller that is no component leaves the handle empty, and
    // clicks are then only logged.
    controller_ = dynamic_cast<engine::Component*>(&controller);
    for (int p = 1; p <= 5; ++p)
        for (int l = 1; l <= 12; ++l)
            if (auto* button = cells[p][l].button.Get())
                button->onClick.Add(this, [this, p, l] { OnLevelClick(p, l); });
    if (auto* b = back.Get())
        b->onClick.Add(this, [this] {
            if (auto* c = dynamic_cast<ILevelsController*>(controller_.Get())) c->OnBackClick();
        });
}

void LevelsListView::SetActiveLevel(int pack, int level) {
    if (auto* cell = At(pack, level)) {
        Show(cell->active, true);
        Tint(cell->button, kActive);
    }
}

void LevelsListView::SetLevelState(int pack, int level, bool isLocked, bool isComplete, bool star, bool mission) {
    auto* cell = At(pack, level);
    if (!cell) return;
    Show(cell->lock, isLocked);
    Show(cell->star, star);
    // Despite its name, the last flag drives the cup: LevelGalleryModel passes `isFirstPlace`
    // there and `isMissionWin` as `star`.
    Show(cell->cup, mission);
    // Clears an earlier highlight, so a level completed since the last redraw loses its ring.
    Show(cell->active, false);
    // Locked wins over complete, and complete over open.
    Tint(cell->button, isLocked ? kLocked : isComplete ? kComplete : kOpen);
    // The cast gives null when the controller is not a LevelGalleryModel.
    OpenTournamentWhenDue(pack, level, isComplete, *this, dynamic_cast<LevelGalleryModel*>(controller_.Get()));
}

void LevelsListView::OnLevelClick(int pack, int level) {
    auto* c = dynamic_cast<ILevelsController*>(controller_.Get());
    if (!c) {
        engine::Log::Error("controller is null");
        return;
    }
    c->OnLevelClick(pack, level);
}

void BuildLevelsViewCanvas(engine::World& w) {
    static const char* const kNames[] = {"DESERT", "CANYON", "ICE FIELDS", "GRAVEYARD", "TOURNAMENT"};
    auto* canvas = build::Canvas(w, "LevelsViewCanvas", 10);
    build::TitleBar(w, canvas, "SELECT LEVEL", "SELECT LEVEL");
    auto* map = build::Rect(w, "GalleryCanvasView", canvas, {0, -30}, {1240, 600});
    auto* view = map->AddComponent<LevelsListView>();
    for (int p = 1; p <= 5; ++p) {
        // Rows are 118 apart and 108 high, leaving a gap of 10: the centres run from 250 for pack
        // 1 down to -222 for pack 5.
        const float y = 250 - 118.0f * (p - 1);
        auto* row = build::Picture(w, "pack" + std::to_string(p), map, "shop_panel", {0, y}, {1240, 108});
        build::Label(w, "name", &row->gameObject(), kNames[p - 1], {-520, 0}, {190, 44}, 26, kNames[p - 1],
                     build::kGold);
        for (int l = 1; l <= 12; ++l) {
            const std::string name = "cell_" + std::to_string(p) + "_" + std::to_string(l);
            // Cells are 82 apart and 76 wide, so twelve run from x = -380 to 522 and fit the row's
            // half width of 620.
            auto* button = build::Button(w, name, &row->gameObject(), "level_cell", {-380 + 82.0f * (l - 1), 0},
                                         {76, 76});
            auto* cell = &button->gameObject();
            auto& c = view->cells[p][l];
            c.button = button;
            build::Label(w, "number", cell, Number(p, l), {0, 4}, {64, 40}, 28, "",
                         engine::Color::Bytes(30, 42, 66));
            c.lock = &build::Picture(w, "locked", cell, "icon_lock", {24, -22}, {34, 34})->gameObject();
            c.star = &build::Picture(w, "star", cell, "star", {-22, -30}, {30, 30})->gameObject();
            c.cup = &build::Picture(w, "cup", cell, "icon_cup", {22, -30}, {30, 30})->gameObject();
            c.active = &build::Picture(w, "active", cell, "level_cell_ring", {0, 0}, {90, 90})->gameObject();
            // Markers start hidden and stay so until the controller reports the level's state.
            for (auto* o : {c.lock.Get(), c.star.Get(), c.cup.Get(), c.active.Get()}) o->SetActive(false);
        }
    }
    auto* back = build::Button(w, "back", canvas, "button_red", {100, -48}, {140, 62}, "BACK", "BACK", 26);
    back->GetComponent<engine::RectTransform>()->SetAnchor({0, 1}, {140, 62});
    view->back = back;
}
