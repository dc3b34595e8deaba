#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

/// Lays its active children out in equal cells, row by row from the top
/// left, the whole block centred in its own rectangle. The constraint fixes
/// the number of columns or of rows (the other follows from the number of
/// children); Flexible puts as many columns as fit the width. While
/// `shrinkToFit` is set, a block that would leave the rectangle shrinks,
/// cells and gaps alike, until it fits.
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{160, 60};
    Vec2 spacing{8, 8};
    Constraint constraint = Constraint::FixedColumnCount;
    int constraintCount = 2;
    bool shrinkToFit = true;

    /// The block's size with cells of `cellSize`: what the grid needs to
    /// show its children unshrunk.
    Vec2 PreferredSize() const;

    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();

private:
    struct Shape {
        int columns = 0, rows = 0;
    };
    Shape ShapeFor(int children, float width) const;
    static Vec2 BlockSize(Shape shape, Vec2 cell, Vec2 gap);
    int ActiveChildren() const;
};

}  // namespace engine
