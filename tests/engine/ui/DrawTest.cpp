// What the widgets draw: layers in sorting order, fills and slices, texts
// from localisation keys and wrapped to their width, and the second toolkit's
// panels, depths, alpha and touches.
#include "engine/ui/widgets/Text.h"
#include "engine/ui/lite/UIEventTrigger.h"
#include "engine/ui/lite/UILabel.h"
#include "engine/ui/lite/UIPanel.h"
#include "engine/ui/lite/UIRoot.h"
#include "engine/ui/lite/UISprite.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::DrawCommand;
using engine::Vec2;
using ui_test::UiWorld;

// Every call builds a fresh draw list, so a field changed just before it shows in the result
// without running a frame. Names come out in drawing order, back to front, and a command with no
// source object is left out.
std::vector<std::string> DrawnSources(UiWorld& w) {
    std::vector<std::string> out;
    for (auto& c : w.ui->BuildDrawList(w.world).commands)
        if (c.source) out.push_back(c.source->name());
    return out;
}

// The drawn font size is the label's own size times the scale of the panel above it: 30 * 1.6 = 48
// and 30 * 0.5 = 15. The canvas adds no factor, since the screen has its reference size.
TEST(UiDraw, AScaledPanelDrawsItsWordsAtItsScale) {
    const struct {
        const char* name;
        float panelScale;
        float drawnSize;  // font pixels at 1280x720; 0: not drawn
    } cases[] = {
        {"unscaled", 1, 30},
        {"enlarged for a portrait screen", 1.6f, 48},
        {"popping in, half way", 0.5f, 15},
        {"not there yet", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        auto* panel = w.Rect("panel", w.Canvas("canvas"), {0.5f, 0.5f}, {0, 0}, {400, 100});
        panel->SetLocalScale({c.panelScale, c.panelScale});
        auto* label = w.Rect("label", panel, {0.5f, 0.5f}, {0, 0}, {300, 60})->AddComponent<engine::Text>();
        label->fontSize = 30;
        label->text = "GO";
        std::vector<float> sizes;
        for (auto& cmd : w.ui->BuildDrawList(w.world).commands)
            if (cmd.kind == DrawCommand::Kind::Text) sizes.push_back(cmd.fontPixels);
        // At scale 0 there must be no text command at all, not one of size 0. The early continue
        // keeps this case away from the check for exactly one command.
        if (c.drawnSize == 0) {
            EXPECT_TRUE(sizes.empty());
            continue;
        }
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NEAR(sizes[0], c.drawnSize, 1e-3f);
    }
}

// The dialog is made first but sorts at 5, above the menu's 1, so creation order and sorting order
// disagree and the expected list can only come from sorting. Inside one canvas a parent draws
// before its child and siblings draw in the order they were added.
TEST(UiDraw, CanvasesDrawBySortingOrderAndWidgetsInHierarchyOrder) {
    UiWorld w;
    auto* dialog = w.Canvas("dialog", 5);
    auto* menu = w.Canvas("menu", 1);
    w.Panel("dialog-back", dialog, {0.5f, 0.5f}, {0, 0}, {10, 10});
    w.Panel("menu-back", menu, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* front = w.Panel("menu-front", menu, {0.5f, 0.5f}, {0, 0}, {10, 10});
    w.Panel("menu-front-child", front, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* nested = w.Rect("popup", menu, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // A canvas nested in the menu sorts by its own 9 and not by its parent's 1, so its body comes
    // after the dialog's. The popup object has no image, which is why only its body is in the
    // expected list.
    nested->AddComponent<engine::Canvas>()->sortingOrder = 9;
    w.Panel("popup-body", nested, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // An inactive panel must add no command, so its name is missing from the list below.
    w.Panel("hidden", menu, {0.5f, 0.5f}, {0, 0}, {10, 10})->SetActive(false);
    EXPECT_EQ(DrawnSources(w),
              (std::vector<std::string>{"menu-back", "menu-front", "menu-front-child", "dialog-back", "popup-body"}));
    // At 7 the menu moves above the dialog's 5 but stays under the popup's 9, which leaves the
    // dialog's panel first.
    menu->GetComponent<engine::Canvas>()->sortingOrder = 7;
    EXPECT_EQ(DrawnSources(w).front(), "dialog-back") << "sorting order decides, not creation";
}

// One bar goes through all the cases, so each step keeps the fields set by the steps before it. It
// is 200x20 in the middle of 1280x720: x 540 to 740, y 350 to 370.
TEST(UiDraw, FilledAndSlicedImages) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* bar = w.Panel("bar", canvas, {0.5f, 0.5f}, {0, 0}, {200, 20})->GetComponent<engine::Image>();
    bar->sprite = "bar_fill";
    bar->type = engine::ImageType::Filled;
    bar->fillAmount = 0.25f;
    auto cmds = w.ui->BuildDrawList(w.world).commands;
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Quad);
    // Corner 0 is the left end of the top edge and corner 1 the right end, so their distance is
    // the filled width: 200 * 0.25 = 50.
    EXPECT_NEAR(cmds[0].corners[1].x - cmds[0].corners[0].x, 50, 1e-3f);
    // The picture is cut, not squeezed: a quarter of the bar shows a quarter of the sprite's width
    // at full height.
    EXPECT_EQ(cmds[0].uvScale, (Vec2{0.25f, 1}));
    bar->fillOrigin = 1;  // from the right
    cmds = w.ui->BuildDrawList(w.world).commands;
    // Filled from the right, the quad keeps the bar's right edge at 740, and its texture starts at
    // 1 - 0.25 = 0.75, so the last quarter of the sprite shows.
    EXPECT_NEAR(cmds[0].corners[1].x, 740, 1e-3f);
    EXPECT_EQ(cmds[0].uvOffset, (Vec2{0.75f, 0}));
    // A radial fill is not a rectangle in general, so it arrives as triangles instead of a quad.
    bar->fillMethod = engine::FillMethod::Radial360;
    cmds = w.ui->BuildDrawList(w.world).commands;
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Triangles);
    bar->fillAmount = 0;
    EXPECT_TRUE(w.ui->BuildDrawList(w.world).commands.empty()) << "an empty fill draws nothing";
    bar->type = engine::ImageType::Sliced;
    cmds = w.ui->BuildDrawList(w.world).commands;
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Sliced);
    // The fill amount is still 0 here, yet a sliced image ignores it and draws its whole box: 640
    // - 100 = 540 and 360 - 10 = 350.
    EXPECT_EQ(cmds[0].box, (engine::Rect{540, 350, 200, 20}));
}

TEST(UiDraw, TextsFromKeysAndWrappedToTheirWidth) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* label = w.Rect("label", canvas, {0.5f, 0.5f}, {0, 0}, {140, 100})->AddComponent<engine::Text>();
    label->fontSize = 20;  // about 11 units a glyph with the rough measure
    label->text = "Go!";
    label->localizationKey = "Go123";
    EXPECT_EQ(label->displayedText(), "Go!") << "no language tables yet: the text itself";
    w.ui->SetTextSource([](const std::string& key) -> std::optional<std::string> {
        if (key == "Go123") return std::string("ready steady go");
        return std::nullopt;
    });
    // At about 11 units a glyph the 12 glyphs of "ready steady" take about 132 of the 140 units;
    // with " go" it would be about 165, so the last word moves to a second line.
    EXPECT_EQ(w.ui->BuildDrawList(w.world).Texts(), (std::vector<std::string>{"ready steady", "go"}));
    label->localizationKey = "Missing";
    // A key the source does not know falls back to the label's own text, as a missing source does.
    EXPECT_EQ(label->displayedText(), "Go!");
    label->text = "one\ntwo";
    // The newline breaks the line although both words would fit side by side.
    EXPECT_EQ(w.ui->BuildDrawList(w.world).Texts(), (std::vector<std::string>{"one", "two"}));
    // Two lines of 1.2 * 20 = 24 units each.
    EXPECT_NEAR(label->preferredHeight(), 2 * 24.0f, 1e-3f);
}

// Labels keep inside their box: too wide a line or too many wrapped lines
// shrink the text; a text that fits keeps its size. The rough measure makes
// a regular glyph 0.55 of the size wide and a line 1.2 of it tall.
TEST(UiDraw, TextsShrinkToFitTheirBox) {
    struct Case {
        const char* name;
        const char* text;
        Vec2 box;
        bool wrap;
        // 0 means that no exact size is expected; the case is then judged only by whether the
        // lines fit the box.
        float drawnSize;  // font pixels at 1280x720
    };
    // "GRUMBOLD" has 8 glyphs, so at size 40 it is 8 * 0.55 * 40 = 176 wide: it fits 300 but not
    // 110, where the size drops to 110 / 4.4 = 25. In the last case a line at size 40 is 48 tall,
    // so a box 60 tall has room for just one.
    const Case cases[] = {
        {"fits: kept", "GRUMBOLD", {300, 60}, false, 40},
        {"a word wider than its sign", "GRUMBOLD", {110, 60}, false, 110 / (8 * 0.55f)},
        {"one long word that cannot wrap", "GRUMBOLD", {110, 60}, true, 110 / (8 * 0.55f)},
        {"wrapped lines taller than the box", "one two three four five six", {130, 60}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        auto* canvas = w.Canvas("canvas");
        auto* label = w.Rect("label", canvas, {0.5f, 0.5f}, {0, 0}, c.box)->AddComponent<engine::Text>();
        label->fontSize = 40;
        label->text = c.text;
        label->wrap = c.wrap;
        // The widths below are estimated for regular glyphs, so the label must not be bold.
        label->bold = false;
        float tallest = 0, widest = 0, size = 0;
        auto cmds = w.ui->BuildDrawList(w.world).commands;
        ASSERT_FALSE(cmds.empty());
        for (auto& cmd : cmds) {
            size = cmd.fontPixels;
            widest = std::max(widest, engine::EstimateText(cmd.text, cmd.fontPixels, false).x);
        }
        // There is one command for each line, so the block's height is the line count times 1.2 of
        // the size. The size is the one read last, which relies on the lines sharing it.
        tallest = static_cast<float>(cmds.size()) * size * 1.2f;
        if (c.drawnSize > 0) {
            EXPECT_NEAR(size, c.drawnSize, c.drawnSize * 0.02f);
        }
        EXPECT_LE(widest, c.box.x + 0.01f);
        if (cmds.size() > 1) {
            EXPECT_LE(tallest, c.box.y + 0.01f);
        }
        // Without shrinking, the text is drawn at its full 40 whether or not it fits the box.
        label->shrinkToFit = false;
        EXPECT_NEAR(w.ui->BuildDrawList(w.world).commands.front().fontPixels, 40, 1e-3f) << "opted out";
    }
}

// Expected pixels follow from the root: 720 screen pixels over a manual height of 360 give 2
// pixels a unit, with the origin at the screen's centre and y pointing up.
TEST(SecondToolkit, WidgetsSitByTheirTransformsAndDrawByDepth) {
    UiWorld w(1280, 720);
    auto* root = w.world.CreateObject("root");
    root->AddComponent<engine::UIRoot>()->manualHeight = 360;  // two pixels a unit
    auto* panelObj = w.world.CreateObject("panel", root);
    auto* panel = panelObj->AddComponent<engine::UIPanel>();
    panel->alpha = 0.5f;
    auto add = [&](const char* name, Vec2 pos, int depth) {
        auto* o = w.world.CreateObject(name, panelObj);
        o->SetLocalPosition(pos);
        auto* s = o->AddComponent<engine::UISprite>();
        s->spriteName = "star";
        s->width = 40;
        s->height = 20;
        s->depth = depth;
        return s;
    };
    // The sprite with the higher depth is added first, so drawing by hierarchy would give the
    // opposite order.
    add("top", {100, 50}, 5);
    add("bottom", {0, 0}, 1);
    auto cmds = w.ui->BuildDrawList(w.world).commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].source->name(), "bottom") << "depth, not hierarchy";
    // (100, 50) units from the centre, 40x20 units: 80x40 pixels around (840, 260).
    EXPECT_NEAR(cmds[1].corners[0].x, 800, 1e-3f);
    EXPECT_NEAR(cmds[1].corners[0].y, 240, 1e-3f);
    EXPECT_NEAR(cmds[1].corners[2].x, 880, 1e-3f);
    EXPECT_NEAR(cmds[1].color.a, 0.5f, 1e-4f) << "the panel's alpha";
    // A canvas at the same sorting order draws first; a panel above it later.
    auto* canvas = w.Canvas("canvas", 0);
    w.Panel("canvas-image", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    EXPECT_EQ(DrawnSources(w).front(), "canvas-image");
    // Below the canvas's 0 the whole panel moves behind it, so the canvas image is now drawn last.
    panel->sortingOrder = -1;
    EXPECT_EQ(DrawnSources(w).back(), "canvas-image");
}

TEST(SecondToolkit, ATouchableWidgetRaisesItsClickDelegates) {
    UiWorld w(1280, 720);
    auto* root = w.world.CreateObject("root");
    root->AddComponent<engine::UIRoot>()->manualHeight = 720;
    auto* panelObj = w.world.CreateObject("panel", root);
    panelObj->AddComponent<engine::UIPanel>();
    auto* labelObj = w.world.CreateObject("label", panelObj);
    // With a manual height equal to the screen's, one unit is one pixel, so the label's centre
    // lands at 640 - 200 = 440, where the taps go.
    labelObj->SetLocalPosition({-200, 0});
    auto* label = labelObj->AddComponent<engine::UILabel>();
    label->text = "TAP ME";
    label->width = 200;
    label->height = 60;
    auto* trigger = labelObj->AddComponent<engine::UIEventTrigger>();
    int clicks = 0, presses = 0;
    trigger->onClick.AddListener([&] { ++clicks; });
    trigger->onPress.AddListener([&] { ++presses; });
    w.Frames(1);
    w.Tap({440, 360});
    w.Frames(3);
    EXPECT_EQ(clicks, 0) << "not touchable until it asks to be";
    label->raycastTarget = true;
    w.Frames(static_cast<int>(engine::UISystem::kQuickTapSeconds * 60));  // not the first tap doubled
    w.Tap({440, 360});
    w.Frames(3);
    EXPECT_EQ(clicks, 1);
    // The first tap, made while the label was not touchable, must not have raised a press either,
    // so this counts over both taps.
    EXPECT_EQ(presses, 1);
}

}  // namespace
