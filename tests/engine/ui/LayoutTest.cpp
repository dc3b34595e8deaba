// Widget placement: anchors, pivots, offsets and stretching inside the
// parent, and canvases scaled to screens of other sizes and shapes.
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using ui_test::ExpectRect;
using ui_test::UiWorld;

// Anchors and positions count from the bottom left with y up, but screen boxes count from the top
// left with y down. In the inset case the pivot is the box's top-right corner, 20 in from both
// edges, so x = 1280 - 20 - 200 = 1060 and y = 20.
TEST(UiLayout, AnchorsPivotsAndOffsetsPlaceARectangleOnTheScreen) {
    struct Case {
        const char* name;
        Vec2 anchor, pivot, position, size;
        Rect screen;  // pixels from the top-left
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"top-right corner, inset", {1, 1}, {1, 1}, {-20, -20}, {200, 80}, {1060, 20, 200, 80}},
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 10}, {50, 50}, {10, 660, 50, 50}},
        {"top edge, pivot at its top", {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 60}, {490, 100, 300, 60}},
        {"moved up is moved towards the top", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 100}, {590, 210, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        auto* canvas = w.Canvas("canvas");
        auto* o = w.Rect("r", canvas, c.anchor, c.position, c.size, c.pivot);
        // No frame is run first: the bounds follow from the transforms as they stand.
        ExpectRect(engine::UILayout::ScreenBounds(*o), c.screen);
    }
}

TEST(UiLayout, StretchedChildrenFollowTheirParentAndScale) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* window = w.Rect("window", canvas, {0.5f, 0.5f}, {100, 0}, {400, 300});
    auto* body = w.world.CreateObject("body", window);
    // The first pair insets the left and bottom edges, the second the right and top. The size
    // follows from the parent: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240.
    body->AddComponent<engine::RectTransform>()->Stretch({10, 20}, {30, 40});
    ExpectRect(engine::UILayout::ScreenBounds(*window), {540, 210, 400, 300});
    // Inside: 10 from the left, 30 from the right, 20 from the bottom, 40 from the top.
    ExpectRect(engine::UILayout::ScreenBounds(*body), {550, 250, 360, 240});
    // The window shrinks about its pivot, its centre at (740, 360), so its left edge moves to 740
    // - 100 = 640. The body's insets shrink as well: 10 becomes 5 on the left and 40 becomes 20 at
    // the top.
    window->SetLocalScale({0.5f, 0.5f});
    ExpectRect(engine::UILayout::ScreenBounds(*window), {640, 285, 200, 150});
    ExpectRect(engine::UILayout::ScreenBounds(*body), {645, 305, 180, 120});
}

TEST(UiLayout, TheCanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        const char* name;
        int width, height;
        float match;
        Rect button;  // a 200x100 box anchored 20 px in from the top-right corner
    };
    // Match 0 scales by the width, 720 / 1280 = 0.5625, and match 1 by the height, 1280 / 720 =
    // 1.7778. In the first two cases both ratios are equal, so the match makes no difference.
    // Insets scale with the box.
    const Case cases[] = {
        {"same size", 1280, 720, 0.5f, {1060, 20, 200, 100}},
        {"half size", 640, 360, 0.5f, {530, 10, 100, 50}},
        {"portrait, matching the width", 720, 1280, 0, {720 - 20 * 0.5625f - 200 * 0.5625f, 20 * 0.5625f, 200 * 0.5625f, 100 * 0.5625f}},
        {"portrait, matching the height", 720, 1280, 1, {720 - 20 * 1.7778f - 200 * 1.7778f, 20 * 1.7778f, 200 * 1.7778f, 100 * 1.7778f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w(c.width, c.height);
        auto* canvas = w.Canvas("canvas");
        canvas->GetComponent<engine::Canvas>()->matchWidthOrHeight = c.match;
        auto* o = w.Rect("button", canvas, {1, 1}, {-20, -20}, {200, 100}, {1, 1});
        ExpectRect(engine::UILayout::ScreenBounds(*o), c.button, 0.1f);
    }
}

}  // namespace
