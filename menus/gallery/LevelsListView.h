#pragma once
// A plain level map for the gallery: one row of twelve cells per location,
// each showing its state, a tap on a cell reported as a level click. It
// stands where the scrolling map will be, on the object "GalleryCanvasView"
// of the scene "LevelsViewCanvas".
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/gallery/ILevelsView.h"

#include <array>

class LevelsListView : public engine::Component, public ILevelsView {
public:
    struct Cell {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Object> lock, star, cup, active;
    };
    /// [pack][level], packs 1..5 and levels 1..12; row and column 0 stay empty.
    std::array<std::array<Cell, 13>, 6> cells;
    engine::Handle<engine::Button> back;

    void Init(ILevelsController& controller) override;
    void SetActiveLevel(int pack, int level) override;
    void SetLevelState(int pack, int level, bool isLocked, bool isComplete, bool star, bool mission) override;
    void OnLevelClick(int pack, int level) override;
    void AutoScroll(int, int) override {}

private:
    /// The cell at [pack, level], or none (logged) for a missing or unknown one.
    Cell* At(int pack, int level);
    engine::Handle<engine::Component> controller_;
};

namespace engine {
class World;
}
/// Builds the scene "LevelsViewCanvas" with the plain level map.
void BuildLevelsViewCanvas(engine::World& w);
