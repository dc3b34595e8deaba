// The second tap of a double tap: it clicks nothing that came under the
// finger since the first (a confirmation shown in the place of the button
// tapped, a button behind a window that closed), and a button the first tap
// clicked takes no second click then; after the pause a player makes, and
// away from the first tap's place, taps click as ever.
#include "engine/ui/widgets/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <string>

namespace {

using engine::Vec2;
using ui_test::UiWorld;

struct Screen {
    UiWorld w;
    engine::Object* canvas = w.Canvas("canvas");
    int clicksA = 0, clicksB = 0;
    engine::Button* a = Make("a", {0, 0}, &clicksA);
    engine::Button* b = Make("b", {0, 0}, &clicksB);

    engine::Button* Make(const std::string& name, Vec2 at, int* clicks) {
        auto* o = w.Panel(name, canvas, {0.5f, 0.5f}, at, {200, 80});
        auto* button = o->AddComponent<engine::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    void TapAt(engine::Object* o) {
        w.Tap(w.Centre(o));
        w.Frames(2);
    }
    void Wait(double seconds) { w.Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

struct Case {
    const char* name;
    std::function<void(Screen&)> setUp;  ///< before the first tap
    double gap;                           ///< seconds between the two taps
    std::function<void(Screen&)> second;  ///< the second tap
    int clicksA, clicksB;
};

// A's click puts B in its place (the reset and its YES).
void BReplacesA(Screen& s) {
    s.b->gameObject().SetActive(false);
    s.a->onClick.AddListener([&s] {
        s.a->gameObject().SetActive(false);
        s.b->gameObject().SetActive(true);
    });
}
void TapB(Screen& s) { s.TapAt(&s.b->gameObject()); }
void TapA(Screen& s) { s.TapAt(&s.a->gameObject()); }

const Case kCases[] = {
    {"a button shown in the tapped one's place takes no quick tap", BReplacesA, 0.2, TapB, 1, 0},
    {"it takes a tap after the pause", BReplacesA, 0.6, TapB, 1, 1},
    {"the same button twice fast clicks once", [](Screen& s) { s.b->gameObject().SetActive(false); }, 0.2, TapA, 1,
     0},
    {"the same button after the pause clicks again", [](Screen& s) { s.b->gameObject().SetActive(false); }, 0.6, TapA,
     2, 0},
    {"a button that takes quick taps counts both",
     [](Screen& s) {
         s.b->gameObject().SetActive(false);
         s.a->takesQuickTaps = true;
     },
     0.2, TapA, 2, 0},
    {"a button elsewhere takes a quick tap",
     [](Screen& s) {
         BReplacesA(s);
         s.b->gameObject().SetLocalPosition({0, -200});
     },
     0.2, TapB, 1, 1},
    {"a button behind a window that the tap closed takes no quick tap",
     [](Screen& s) {
         // B, the window's button, lies over A and closes the window.
         s.b->onClick.AddListener([&s] { s.b->gameObject().SetActive(false); });
     },
     0.2, TapA, 0, 1},
    {"a tap the button did not take leaves its next tap free",
     [](Screen& s) {
         s.b->gameObject().SetActive(false);
         s.a->interactable = false;
     },
     0.1,
     [](Screen& s) {
         s.a->interactable = true;
         TapA(s);
     },
     1, 0},
};

TEST(DoubleTap, TheSecondTapClicksOnlyWhatWasThereAndTookNothingFromTheFirst) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen s;
        s.w.Frames(1);
        c.setUp(s);
        s.w.Frames(1);
        // The first tap goes to whatever is topmost at the centre.
        s.w.Tap(s.w.Centre(s.canvas));
        s.w.Frames(2);
        s.Wait(c.gap);
        c.second(s);
        EXPECT_EQ(s.clicksA, c.clicksA);
        EXPECT_EQ(s.clicksB, c.clicksB);
    }
}

// A player's touches are held a little: the pause between two taps is
// counted from press to press, so a touch held longer makes the next tap no
// quicker. A second press 0.6 s after the first acts, one 0.1-0.4 s after it
// is a double tap's second, however long either touch is held.
TEST(DoubleTap, ThePauseRunsFromPressToPressWhateverTheTouchesAreHeld) {
    struct Case {
        double hold;  ///< seconds each touch is held
        double gap;   ///< seconds from the first press to the second
        int clicks;
    };
    const Case cases[] = {
        {0.12, 0.6, 2}, {0.3, 0.6, 2}, {0.12, 0.55, 2}, {1.0 / 60, 0.6, 2},
        {0.12, 0.3, 1}, {0.12, 0.1, 1}, {0.3, 0.4, 1},  {1.0 / 60, 0.3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("held " + std::to_string(c.hold) + " s, " + std::to_string(c.gap) + " s apart");
        Screen s;
        s.b->gameObject().SetActive(false);
        s.w.Frames(1);
        const Vec2 at = s.w.Centre(&s.a->gameObject());
        const int hold = static_cast<int>(c.hold * 60 + 0.5), gap = static_cast<int>(c.gap * 60 + 0.5);
        s.w.input->PushDown(0, at);
        s.w.Frames(hold);
        s.w.input->PushUp(0);
        s.w.Frames(gap - hold);
        s.w.input->PushDown(0, at);
        s.w.Frames(hold);
        s.w.input->PushUp(0);
        s.w.Frames(2);
        EXPECT_EQ(s.clicksA, c.clicks);
    }
}

// The pedals take every press: only clicks are held back.
TEST(DoubleTap, APressHandlerTakesEveryPressOfAQuickRun) {
    Screen s;
    s.b->gameObject().SetActive(false);
    int presses = 0;
    struct Pedal : engine::Component, engine::IPointerDownHandler {
        int* presses = nullptr;
        void OnPointerDown(const engine::PointerEventData&) override { ++*presses; }
    };
    auto* pedal = s.w.Panel("pedal", s.canvas, {0.5f, 0.5f}, {0, -250}, {120, 120});
    pedal->AddComponent<Pedal>()->presses = &presses;
    for (int i = 0; i < 4; ++i) {
        s.TapAt(pedal);
        s.Wait(0.1);
    }
    EXPECT_EQ(presses, 4);
}

}  // namespace
