// The pixels a drawing fills within its clip (what `timing repainted` and
// bench/bench_repaint count as filled): a clip's rows run from its top to
// the row above its bottom edge, so a box reaching a clip's last row is
// counted with it, and a box that only touches the clip from below is not.
#include "engine/render/raster/ClippedArea.h"

#include <gtest/gtest.h>

namespace {

using engine::PixelBox;
using engine::TriangleAreaWithin;
using engine::Vec2;

// A box's pixels as a window fills them: its two triangles.
double BoxWithin(float x0, float y0, float x1, float y1, PixelBox clip) {
    return TriangleAreaWithin({x0, y0}, {x1, y0}, {x1, y1}, clip) +
           TriangleAreaWithin({x1, y1}, {x0, y1}, {x0, y0}, clip);
}

TEST(ClippedArea, ABoxIsCountedRowForRowWithinItsClip) {
    struct Case {
        const char* what;
        PixelBox clip;
        double pixels;  // of the box 10..110 by 10..60
    };
    const Case cases[] = {
        {"the clip the screen", {0, 0, 320, 200}, 100 * 50},
        {"the clip ending at the box's bottom edge: its bottom row in", {0, 0, 320, 60}, 100 * 50},
        {"the box's bottom row alone", {0, 59, 320, 60}, 100},
        {"the clip one row short of the box's bottom", {0, 0, 320, 59}, 100 * 49},
        {"the clip touching the box from below", {0, 60, 320, 200}, 0},
        {"the box's top row alone", {0, 10, 320, 11}, 100},
        {"the box's last column alone", {109, 0, 110, 200}, 50},
        {"a tile inside the box", {16, 16, 32, 32}, 16 * 16},
        {"a tile over the box's bottom-right corner", {96, 48, 112, 64}, 14 * 12},
        {"an empty clip", {50, 50, 50, 60}, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(BoxWithin(10, 10, 110, 60, c.clip), c.pixels) << c.what;
}

TEST(ClippedArea, ATriangleCutByTheClipKeepsThePartInside) {
    // Half of a 40x40 square below its diagonal from the top-left to the bottom-right.
    const Vec2 a{0, 0}, b{40, 40}, c{0, 40};
    EXPECT_DOUBLE_EQ(TriangleAreaWithin(a, b, c, {0, 0, 40, 40}), 800);
    // Its bottom 10 rows: a trapezium 30..40 wide.
    EXPECT_DOUBLE_EQ(TriangleAreaWithin(a, b, c, {0, 30, 40, 40}), 350);
    // Its left 10 columns: 10 wide and 30..40 tall.
    EXPECT_DOUBLE_EQ(TriangleAreaWithin(a, b, c, {0, 0, 10, 40}), 350);
    // Above the diagonal nothing of it.
    EXPECT_DOUBLE_EQ(TriangleAreaWithin(a, b, c, {30, 0, 40, 10}), 0);
}

}  // namespace
