// Widget placement: anchors, pivots, offsets and stretching inside the
// parent, and canvases scaled to screens of other sizes and shapes.
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/lite/UIRoot.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using ui_test::ExpectRect;
using ui_test::UiWorld;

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
        ExpectRect(engine::UILayout::ScreenBounds(*o), c.screen);
    }
}

TEST(UiLayout, StretchedChildrenFollowTheirParentAndScale) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* window = w.Rect("window", canvas, {0.5f, 0.5f}, {100, 0}, {400, 300});
    auto* body = w.world.CreateObject("body", window);
    body->AddComponent<engine::RectTransform>()->Stretch({10, 20}, {30, 40});
    ExpectRect(engine::UILayout::ScreenBounds(*window), {540, 210, 400, 300});
    // Inside: 10 from the left, 30 from the right, 20 from the bottom, 40 from the top.
    ExpectRect(engine::UILayout::ScreenBounds(*body), {550, 250, 360, 240});
    window->SetLocalScale({0.5f, 0.5f});
    ExpectRect(engine::UILayout::ScreenBounds(*window), {640, 285, 200, 150});
    ExpectRect(engine::UILayout::ScreenBounds(*body), {645, 305, 180, 120});
}

TEST(UiLayout, ADeepChainThroughAGroupFollowsEveryLevelAndEachChangeAtOnce) {
    // canvas > window (rect) > group (plain, half scale) > inner (stretched
    // over the window's rectangle) > tip (a box in inner's top-right corner).
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* window = w.Rect("window", canvas, {0.5f, 0.5f}, {100, 0}, {400, 300});
    auto* group = w.world.CreateObject("group", window);
    group->SetLocalScale({0.5f, 0.5f});
    auto* inner = w.world.CreateObject("inner", group);
    inner->AddComponent<engine::RectTransform>()->Stretch({10, 20}, {30, 40});
    auto* tip = w.Rect("tip", inner, {1, 1}, {0, 0}, {20, 10}, {1, 1});
    auto expectChain = [&](const Rect& innerScreen, const Rect& tipScreen) {
        ExpectRect(engine::UILayout::ScreenBounds(*inner), innerScreen);
        ExpectRect(engine::UILayout::ScreenBounds(*tip), tipScreen);
        // The screen's corner of the tip is its rectangle's corner at home.
        const Rect local = engine::UILayout::LocalRect(*tip);
        const Vec2 back = engine::UILayout::ScreenToLocal(*tip, {tipScreen.x, tipScreen.yMax()});
        EXPECT_NEAR(back.x, local.x, 0.01f);
        EXPECT_NEAR(back.y, local.y, 0.01f);
    };
    // The window's centre is at (740, 360); inner spans x -190..170, y -130..110 of it, halved.
    expectChain({645, 305, 180, 120}, {815, 305, 10, 5});
    // Each change along the chain shows in the very next question, no frame between.
    window->GetComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    expectChain({695, 355, 80, 20}, {765, 355, 10, 5});
    window->SetLocalPosition({0, 0});
    expectChain({595, 355, 80, 20}, {665, 355, 10, 5});
    group->SetLocalScale({1, 1});
    expectChain({550, 350, 160, 40}, {690, 350, 20, 10});
    tip->SetParent(window, false);
    expectChain({550, 350, 160, 40}, {720, 310, 20, 10});
}

TEST(UiLayout, TheCanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        const char* name;
        int width, height;
        float match;
        Rect button;  // a 200x100 box anchored 20 px in from the top-right corner
    };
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
        auto* scaler = canvas->GetComponent<engine::Canvas>();
        scaler->screenMatchMode = engine::Canvas::ScreenMatchMode::MatchWidthOrHeight;
        scaler->matchWidthOrHeight = c.match;
        auto* o = w.Rect("button", canvas, {1, 1}, {-20, -20}, {200, 100}, {1, 1});
        ExpectRect(engine::UILayout::ScreenBounds(*o), c.button, 0.1f);
    }
}

// Screens of every shape, and the screen pixels per unit at which a
// 1280x720 design area just fits each.
struct FitCase {
    const char* name;
    int width, height;
    float scale;
};
const FitCase kFitCases[] = {
    {"reference", 1280, 720, 1},
    {"portrait: the width decides", 720, 1280, 0.5625f},
    {"full HD", 1920, 1080, 1.5f},
    {"ultra-wide: the height decides", 2560, 1080, 1.5f},
    {"4:3: the width decides", 640, 480, 0.5f},
};

// The default scaler: the whole 1280x720 reference fits every screen, so a
// centred window keeps its shape and corner widgets stay in their corners.
TEST(UiLayout, ByDefaultTheReferenceAreaFitsEveryScreen) {
    for (const auto& c : kFitCases) {
        SCOPED_TRACE(c.name);
        UiWorld w(c.width, c.height);
        auto* canvas = w.Canvas("canvas");
        auto* window = w.Rect("window", canvas, {0.5f, 0.5f}, {0, 0}, {1200, 640});
        auto* corner = w.Rect("close", canvas, {1, 1}, {-20, -20}, {200, 100}, {1, 1});
        const float W = static_cast<float>(c.width), H = static_cast<float>(c.height), s = c.scale;
        ExpectRect(engine::UILayout::ScreenBounds(*window), {W / 2 - 600 * s, H / 2 - 320 * s, 1200 * s, 640 * s}, 0.1f);
        ExpectRect(engine::UILayout::ScreenBounds(*corner), {W - 220 * s, 20 * s, 200 * s, 100 * s}, 0.1f);
        // The canvas is at least the reference in both directions.
        Rect area = engine::UILayout::LocalRect(*canvas);
        EXPECT_GE(area.width, 1280 - 0.01f);
        EXPECT_GE(area.height, 720 - 0.01f);
    }
}

// The second toolkit with a design width: the 1280x720 design area fits
// every screen, and an anchored object keeps its corner.
TEST(UiLayout, TheSecondToolkitFitsItsDesignAreaAndKeepsAnchoredCorners) {
    for (const auto& c : kFitCases) {
        SCOPED_TRACE(c.name);
        UiWorld w(c.width, c.height);
        auto* root = w.world.CreateObject("root");
        auto* uiRoot = root->AddComponent<engine::UIRoot>();
        uiRoot->manualHeight = 720;
        uiRoot->manualWidth = 1280;
        EXPECT_NEAR(uiRoot->PixelScale(), c.scale, 1e-4f);
        auto* o = w.world.CreateObject("corner", root);
        auto* anchor = o->AddComponent<engine::UIAnchor>();
        anchor->side = {0, 0};
        anchor->offset = {80, 30};
        w.Frames(1);
        // 80 units in from the left edge, 30 up from the bottom edge.
        Vec2 at = engine::WidgetToScreen(*o).Apply({0, 0});
        EXPECT_NEAR(at.x, 80 * c.scale, 0.01f);
        EXPECT_NEAR(at.y, c.height - 30 * c.scale, 0.01f);
    }
}

// A row of an icon and two labels stays centred on its plate whatever the
// number's length: each label is as wide as its words.
TEST(UiLayout, ARowOfAnIconAndLabelsStaysCentred) {
    for (const char* amount : {"5", "500", "1 000 000"}) {
        SCOPED_TRACE(amount);
        UiWorld w;
        auto* canvas = w.Canvas("canvas");
        auto* row = w.Rect("row", canvas, {0.5f, 0.5f}, {100, 0}, {400, 100});
        row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 4;
        auto* icon = w.Rect("icon", row, {0.5f, 0.5f}, {0, 0}, {60, 60});
        auto* sign = w.Rect("sign", row, {0.5f, 0.5f}, {0, 0}, {10, 60});
        sign->AddComponent<engine::Text>()->text = "+";
        auto* value = w.Rect("value", row, {0.5f, 0.5f}, {0, 0}, {10, 60});
        auto* valueText = value->AddComponent<engine::Text>();
        valueText->text = amount;
        w.Frames(1);
        const Rect a = engine::UILayout::ScreenBounds(*icon), c = engine::UILayout::ScreenBounds(*value);
        // The row's middle is 100 right of the screen's.
        EXPECT_NEAR((a.x + c.xMax()) / 2, 740, 0.01f);
        EXPECT_NEAR(c.width, valueText->preferredWidth(), 0.01f);
        EXPECT_NEAR(engine::UILayout::ScreenBounds(*sign).x, a.xMax() + 4, 0.01f) << "in order, spaced";
        EXPECT_NEAR(c.x, engine::UILayout::ScreenBounds(*sign).xMax() + 4, 0.01f);
    }
}

}  // namespace
