// The grid layout: cells row by row from the top left, the block centred,
// the constraint fixing columns or rows, and cells shrunk to fit the box.
#include "engine/ui/layout/GridLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GridLayoutGroup;

// A grid over a box in the middle of a 1280x720 canvas, with that many children.
struct Grid {
    ui_test::UiWorld w;
    GridLayoutGroup* grid = nullptr;
    std::vector<engine::Object*> kids;
    Grid(engine::Vec2 box, int children) {
        auto* canvas = w.Canvas("canvas");
        auto* o = w.Rect("box", canvas, {0.5f, 0.5f}, {0, 0}, box);
        grid = o->AddComponent<GridLayoutGroup>();
        for (int i = 0; i < children; ++i) kids.push_back(w.Rect("c" + std::to_string(i), o, {0, 0}, {0, 0}, {1, 1}));
    }
};
using engine::Rect;
using ui_test::ExpectRect;

TEST(GridLayout, PlacesCellsRowByRowAsTheConstraintSays) {
    using C = GridLayoutGroup::Constraint;
    struct Case {
        const char* name;
        C constraint;
        int count, children;
        Rect first, last;  // screen boxes of the first and the last child
    };
    // A 600x400 box in the middle of 1280x720: x 340..940, y 160..560.
    // Cells of 100x50, 10 apart.
    const Case cases[] = {
        {"two columns, five children: three rows", C::FixedColumnCount, 2, 5, {535, 275, 100, 50}, {535, 395, 100, 50}},
        {"two rows, five children: three columns", C::FixedRowCount, 2, 5, {480, 305, 100, 50}, {590, 365, 100, 50}},
        {"more columns than children: one row", C::FixedColumnCount, 9, 3, {480, 335, 100, 50}, {700, 335, 100, 50}},
        {"flexible: as many columns as fit", C::Flexible, 0, 6, {370, 305, 100, 50}, {370, 365, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g({600, 400}, c.children);
        g.grid->cellSize = {100, 50};
        g.grid->spacing = {10, 10};
        g.grid->constraint = c.constraint;
        g.grid->constraintCount = c.count;
        g.w.Frames(1);
        ExpectRect(engine::UILayout::ScreenBounds(*g.kids.front()), c.first);
        ExpectRect(engine::UILayout::ScreenBounds(*g.kids.back()), c.last);
    }
}

TEST(GridLayout, CellsShrinkUntilTheBlockFitsItsBoxAndHiddenChildrenTakeNoCell) {
    Grid g({300, 200}, 5);
    g.grid->cellSize = {200, 100};
    g.grid->spacing = {20, 10};
    g.grid->constraintCount = 2;
    g.kids[4]->SetActive(false);
    g.w.Frames(1);
    // Four cells in two columns and two rows: 420 x 210 wanted, scaled by
    // 300/420 across and 200/210 up, gaps with the cells.
    const float kx = 300.0f / 420, ky = 200.0f / 210;
    ExpectRect(engine::UILayout::ScreenBounds(*g.kids[0]), {490, 260, 200 * kx, 100 * ky}, 0.05f);
    ExpectRect(engine::UILayout::ScreenBounds(*g.kids[3]), {490 + (200 + 20) * kx, 260 + (100 + 10) * ky, 200 * kx, 100 * ky},
               0.05f);
    g.grid->shrinkToFit = false;
    g.w.Frames(1);
    ExpectRect(engine::UILayout::ScreenBounds(*g.kids[0]), {430, 255, 200, 100});
}

}  // namespace
