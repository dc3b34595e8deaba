/*
 * Places the children of a grid by working out its columns and rows, then the block they fill,
 * then each cell's position. Arrange and PreferredSize share ShapeFor and BlockSize, so the size
 * reported and the layout shown follow the same rules. Arrange runs at the start and in each
 * LateUpdate, overwriting the anchors, size and position of the children it lays out.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/UILayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

GridLayoutGroup::Shape GridLayoutGroup::ShapeFor(int n, float width) const {
    // An empty shape for no children; the clamp below also needs n to be at least 1.
    if (n <= 0) return {};
    const int count = std::max(1, constraintCount);
    int columns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = std::min(count, n); break;
        // Rounds up, which makes the count an upper limit: 4 children in 3 rows give 2 columns,
        // and those fill only 2 rows.
        case Constraint::FixedRowCount: columns = (n + count - 1) / count; break;
        case Constraint::Flexible:
            // The last column needs no gap after it, so one gap is added to the width. At 500
            // wide, cells of 160 and gaps of 8 give 508 / 168, so 3 columns, which take 496.
            columns = static_cast<int>(std::floor((width + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
            columns = std::clamp(columns, 1, n);
            break;
    }
    return {columns, (n + columns - 1) / columns};
}

int GridLayoutGroup::ActiveChildren() const {
    int n = 0;
    for (Object* child : gameObject().children())
        if (child->activeSelf() && child->GetComponent<RectTransform>()) ++n;
    return n;
}

Vec2 GridLayoutGroup::BlockSize(Shape shape, Vec2 cell, Vec2 gap) {
    // Without this, zero columns would count as minus one gap.
    if (shape.columns == 0) return {};
    return {cell.x * static_cast<float>(shape.columns) + gap.x * static_cast<float>(shape.columns - 1),
            cell.y * static_cast<float>(shape.rows) + gap.y * static_cast<float>(shape.rows - 1)};
}

Vec2 GridLayoutGroup::PreferredSize() const {
    return BlockSize(ShapeFor(ActiveChildren(), UILayout::LocalRect(gameObject()).width), cellSize, spacing);
}

void GridLayoutGroup::Arrange() {
    std::vector<RectTransform*> items;
    for (Object* child : gameObject().children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
    if (items.empty()) return;
    const int n = static_cast<int>(items.size());
    const Rect own = UILayout::LocalRect(gameObject());
    const Shape shape = ShapeFor(n, own.width);
    const int columns = shape.columns;
    // Cells and gaps shrink together, each way on its own, so a long list
    // keeps its look at a smaller size.
    Vec2 cell = cellSize, gap = spacing;
    if (shrinkToFit) {
        const Vec2 want = BlockSize(shape, cellSize, spacing);
        // Two columns of 160 with a gap of 8 want 328; in a width of 246 the factor is 0.75,
        // giving cells of 120 and a gap of 6.
        const float kx = want.x > own.width ? own.width / want.x : 1.0f;
        const float ky = want.y > own.height ? own.height / want.y : 1.0f;
        cell = {cell.x * kx, cell.y * ky};
        gap = {gap.x * kx, gap.y * ky};
    }
    cell = {std::max(cell.x, 1.0f), std::max(cell.y, 1.0f)};
    const Vec2 block = BlockSize(shape, cell, gap);
    const Vec2 centre = own.center();
    const float left = centre.x - block.x / 2, top = centre.y + block.y / 2;
    for (int i = 0; i < n; ++i) {
        RectTransform& rt = *items[static_cast<std::size_t>(i)];
        const float x = left + static_cast<float>(i % columns) * (cell.x + gap.x);
        // With y up, each further row lies lower, and the cell's own height leads from its top
        // edge to its bottom.
        const float bottom = top - static_cast<float>(i / columns) * (cell.y + gap.y) - cell.y;
        // Anchored at the middle of the grid's rectangle, so positions are measured from its centre.
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = cell;
        rt.SetAnchoredPosition({x + rt.pivot.x * cell.x - centre.x, bottom + rt.pivot.y * cell.y - centre.y});
    }
}

}  // namespace engine
