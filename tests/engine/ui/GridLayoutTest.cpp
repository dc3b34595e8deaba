// The grid layout: cells row by row from the top left, the block centred,
// the constraint fixing columns or rows, and cells shrunk to fit the box.
#include "engine/ui/GridLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GridLayoutGroup;
using engine::Rect;
using ui_test::ExpectRect;
using ui_test::UiWorld;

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
        UiWorld w;
        auto* canvas = w.Canvas("canvas");
        auto* box = w.Rect("box", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
        auto* grid = box->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        std::vector<engine::Object*> kids;
        for (int i = 0; i < c.children; ++i) kids.push_back(w.Rect("c" + std::to_string(i), box, {0, 0}, {0, 0}, {1, 1}));
        w.Frames(1);
        ExpectRect(engine::UILayout::ScreenBounds(*kids.front()), c.first);
        ExpectRect(engine::UILayout::ScreenBounds(*kids.back()), c.last);
    }
}

TEST(GridLayout, CellsShrinkUntilTheBlockFitsItsBoxAndHiddenChildrenTakeNoCell) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* box = w.Rect("box", canvas, {0.5f, 0.5f}, {0, 0}, {300, 200});
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {0, 0};
    grid->constraintCount = 2;
    std::vector<engine::Object*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(w.Rect("c" + std::to_string(i), box, {0, 0}, {0, 0}, {1, 1}));
    kids[4]->SetActive(false);
    w.Frames(1);
    // Four cells in two columns and two rows fill the box exactly.
    ExpectRect(engine::UILayout::ScreenBounds(*kids[0]), {490, 260, 150, 100});
    ExpectRect(engine::UILayout::ScreenBounds(*kids[3]), {640, 360, 150, 100});
    grid->shrinkToFit = false;
    w.Frames(1);
    ExpectRect(engine::UILayout::ScreenBounds(*kids[0]), {440, 260, 200, 100});
}

}  // namespace
