// Touches reaching widgets: a tap clicks once, a press that leaves or is
// taken over by a drag does not, the topmost widget wins, and toggles and
// sliders take their values from presses and drags.
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using ui_test::UiWorld;

// The position is in canvas units from the parent's centre, with y up. The listener keeps the
// pointer to the counter, so the counter must stay alive as long as frames are run.
engine::Button* MakeButton(UiWorld& w, engine::Object* parent, const std::string& name, Vec2 pos, int* clicks) {
    auto* o = w.Panel(name, parent, {0.5f, 0.5f}, pos, {200, 80});
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// Script positions are fractions of the screen, so 0.5 0.5 is (640, 360). The second button is
// centred at y 560 and covers 520 to 600, well away from the tap, so its counter shows that the
// click goes to one button only.
TEST(UiInput, AScriptedTapOnAButtonClicksItExactlyOnce) {
    // The button sits at the screen's centre; the tap lands there at 0.1 s.
    UiWorld w(1280, 720, "at 0.1 tap 0.5 0.5\n");
    auto* canvas = w.Canvas("canvas");
    int clicks = 0, elsewhere = 0;
    MakeButton(w, canvas, "play", {0, 0}, &clicks);
    MakeButton(w, canvas, "quit", {0, -200}, &elsewhere);
    // 30 frames are half a second, far enough past the tap at 0.1 s for a repeated click to be
    // counted too.
    w.Frames(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(elsewhere, 0);
}

// The button covers x 540 to 740 and y 320 to 400. A click needs the press to begin on the button
// and the release to happen on it; what lies between does not matter, so sliding off and coming
// back still counts.
TEST(UiInput, WhatMakesAPressAClick) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> events;  // d(own), m(ove), u(p) in screen pixels
        int clicks;
    };
    const Vec2 centre{640, 360};
    const Case cases[] = {
        {"down and up inside", {{'d', centre}, {'u', centre}}, 1},
        {"a small wobble inside", {{'d', centre}, {'m', centre + Vec2{6, 3}}, {'u', centre + Vec2{6, 3}}}, 1},
        {"slides off and is let go outside", {{'d', centre}, {'m', {640, 600}}, {'u', {640, 600}}}, 0},
        {"slides off and comes back", {{'d', centre}, {'m', {640, 600}}, {'m', centre}, {'u', centre}}, 1},
        {"pressed outside, let go inside", {{'d', {640, 600}}, {'m', centre}, {'u', centre}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        auto* canvas = w.Canvas("canvas");
        int clicks = 0;
        MakeButton(w, canvas, "b", {0, 0}, &clicks);
        w.Frames(1);
        // Each event gets a frame of its own, so the button sees the finger at every step and not
        // only at its last place.
        for (auto& [kind, at] : c.events) {
            if (kind == 'd') w.input->PushDown(0, at);
            if (kind == 'm') w.input->PushMove(0, at);
            // The release carries no position: it happens where the last down or move left the
            // finger. The table's position for a 'u' is not used, so a slide needs its 'm' entry
            // first.
            if (kind == 'u') w.input->PushUp(0);
            w.Frames(1);
        }
        w.Frames(2);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// The button's canvas has sorting order 0, and the cover is 600x400 around the same centre, so it
// lies over the whole button and over the tap. Only order, sibling position and the blocking flag
// differ between the cases.
TEST(UiInput, TheTopmostWidgetTakesTheTouch) {
    struct Case {
        const char* name;
        int coverOrder;          // sorting order of the canvas with the cover
        bool coverBlocks;        // the cover's canvas group blocks touches
        bool coverIsLaterSibling;  // the cover is in the button's own canvas, after it
        int clicks;
    };
    const Case cases[] = {
        {"a higher canvas covers the button", 5, true, false, 0},
        {"a lower canvas is behind it", -5, true, false, 1},
        {"a cover that lets touches through", 5, false, false, 1},
        {"a later sibling is in front", 0, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        auto* canvas = w.Canvas("menu");
        int clicks = 0;
        MakeButton(w, canvas, "b", {0, 0}, &clicks);
        // A later sibling shares the button's canvas, so the cover's sorting order in the table
        // has no effect in that case.
        engine::Object* coverParent = c.coverIsLaterSibling ? canvas : w.Canvas("overlay", c.coverOrder);
        auto* cover = w.Panel("cover", coverParent, {0.5f, 0.5f}, {0, 0}, {600, 400}, {0, 0, 0, 0.5f});
        // The group sits on the cover itself, so the button keeps taking touches while the cover
        // lets them pass.
        if (!c.coverBlocks) cover->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        w.Frames(1);
        w.Tap({640, 360});
        w.Frames(3);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// One counter runs through the whole test, so each step checks that the total has not moved except
// after the single tap that should count.
TEST(UiInput, DisabledButtonsAndSwitchedOffGroupsDoNotClick) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    int clicks = 0;
    auto* b = MakeButton(w, canvas, "b", {0, 0}, &clicks);
    b->interactable = false;
    w.Frames(1);
    w.Tap({640, 360});
    w.Frames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentState(), engine::Selectable::State::Disabled);
    b->interactable = true;
    // The button's own flag is on again here, so only the group on the canvas above it can stop
    // the next tap.
    canvas->AddComponent<engine::CanvasGroup>()->interactable = false;
    w.Tap({640, 360});
    w.Frames(3);
    EXPECT_EQ(clicks, 0);
    canvas->GetComponent<engine::CanvasGroup>()->interactable = true;
    w.Tap({640, 360});
    w.Frames(3);
    // Exactly 1 also shows that the refused taps were dropped and not kept for later.
    EXPECT_EQ(clicks, 1);
    b->gameObject().SetActive(false);
    w.Tap({640, 360});
    w.Frames(3);
    EXPECT_EQ(clicks, 1) << "a hidden button is not there to be pressed";
}

TEST(UiInput, ThePressedLookShowsWhileTheFingerIsOnTheButton) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    int clicks = 0;
    auto* b = MakeButton(w, canvas, "b", {0, 0}, &clicks);
    b->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    // With no fade the tint reaches its new colour within one frame; with one, the exact
    // comparisons below could meet a colour on its way.
    b->colors.fadeDuration = 0;
    w.Frames(1);
    w.input->PushDown(0, {640, 360});
    w.Frames(1);
    auto tint = b->GetComponent<engine::Image>()->tint();
    EXPECT_EQ(tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The finger stays down but is now at y 600, below the button's lower edge at 400, so the
    // pressed tint must go before the release.
    w.input->PushMove(0, {640, 600});
    w.Frames(1);
    EXPECT_EQ(b->GetComponent<engine::Image>()->tint(), engine::Color::White()) << "off the button it looks normal";
    w.input->PushUp(0);
    w.Frames(1);
    EXPECT_EQ(b->currentState(), engine::Selectable::State::Normal);
}

// The toggles are centred at x 340, 640 and 940, and the second one takes all the taps.
TEST(UiInput, TogglesFlipAndAGroupKeepsOneOn) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* group = canvas->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* o = w.Panel("t" + std::to_string(i), canvas, {0.5f, 0.5f}, {-300.0f + 300 * i, 0}, {100, 100});
        auto* check = w.Panel("check", o, {0.5f, 0.5f}, {0, 0}, {60, 60});
        // The check mark lies over the middle of its toggle, just where the tap lands, so it must
        // not take touches itself.
        check->GetComponent<engine::Image>()->raycastTarget = false;
        auto* t = o->AddComponent<engine::Toggle>();
        t->graphic = check->GetComponent<engine::Image>();
        // The state is set before the toggle joins the group, so only the first is on when the
        // group takes over. The listener comes last, so this setup is not counted as a change.
        t->SetIsOn(i == 0, false);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    w.Frames(2);
    EXPECT_EQ(toggles[1]->graphic->tint().a, 0.0f) << "an off toggle hides its check mark";
    // Taps at a player's pace: a quick second tap on the same toggle is a double tap's.
    const int pause = static_cast<int>(engine::UISystem::kQuickTapSeconds * 60) + 1;
    w.Tap({640, 360});  // the second toggle
    w.Frames(pause);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(toggles[1]->graphic->tint().a, 1.0f);
    w.Tap({640, 360});
    w.Frames(pause);
    EXPECT_TRUE(toggles[1]->isOn()) << "the one on in a group stays on when tapped";
    // The first tap switched toggle 0 off and toggle 1 on, one change each. The second tap changed
    // nothing, so it raised nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    // Once the group allows it, the same tap that was refused before switches its last toggle off.
    group->allowSwitchOff = true;
    w.Tap({640, 360});
    w.Frames(pause);
    EXPECT_FALSE(toggles[1]->isOn());
}

// The slider covers x 440 to 840. A press at 540 is 100 of 400 pixels along, which gives 0.25 * 10
// = 2.5.
TEST(UiInput, ASliderTakesItsValueFromWhereItIsPressedAndDragged) {
    UiWorld w;
    auto* canvas = w.Canvas("canvas");
    auto* s = w.Panel("slider", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* area = w.world.CreateObject("fill area", s);
    area->AddComponent<engine::RectTransform>()->Stretch();
    auto* fill = w.world.CreateObject("fill", area);
    fill->AddComponent<engine::RectTransform>()->Stretch();
    auto* slider = s->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    w.Frames(1);
    w.input->PushDown(0, {540, 360});  // a quarter along
    w.Frames(1);
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    // The fill is sized within its parent area, which stretches over the whole slider: a quarter
    // of 400 is 100.
    EXPECT_NEAR(engine::UILayout::ScreenBounds(*fill).width, 100, 0.01f);
    // The drag goes on although the finger has left the slider's box, and the value stops at the
    // maximum.
    w.input->PushMove(0, {1000, 360});  // past the end
    w.Frames(1);
    EXPECT_EQ(slider->value(), 10.0f);
    w.input->PushUp(0);
    w.Frames(1);
    slider->wholeNumbers = true;
    // With whole numbers on, 3.4 is rounded to 3, and a value set from code is announced like a
    // dragged one.
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);
    // The three values heard are 2.5, 10 and 3; letting go of the slider adds none.
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
