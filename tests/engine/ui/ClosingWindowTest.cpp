// A window on its way out takes no tap: neither a press on its buttons nor
// the lift of a press made before its close began clicks anything, and what
// lies behind it is not reached through it. Opened again, or switched off at
// its close's end and shown later, it takes taps as ever.
#include "engine/ui/ClosingWindow.h"
#include "engine/ui/widgets/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>

namespace {

using engine::ClosingWindow;
using ui_test::UiWorld;

// A screen's button, and a window over it with its own button in the same place.
struct Screen {
    UiWorld w;
    engine::Object* screen = w.Canvas("screen", 0);
    engine::Object* window = w.Canvas("window", 100);
    int behindClicks = 0, windowClicks = 0;
    engine::Object* behind = Button("behind", screen, &behindClicks);
    engine::Object* board = w.Panel("board", window, {0.5f, 0.5f}, {0, 0}, {600, 400});
    engine::Object* spin = Button("spin", board, &windowClicks);

    engine::Object* Button(const char* name, engine::Object* parent, int* clicks) {
        auto* o = w.Panel(name, parent, {0.5f, 0.5f}, {0, 0}, {200, 80});
        o->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return o;
    }
    void Press() {
        w.input->PushDown(0, w.Centre(spin));
        w.Frames(1);
    }
    void Lift() {
        w.input->PushUp(0);
        w.Frames(2);
    }
};

TEST(ClosingWindow, TakesNoTapUntilItIsOpenAgain) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> play;
        int windowClicks;
    };
    const Case cases[] = {
        {"a tap on the closing window's button",
         [](Screen& s) {
             ClosingWindow::Set(*s.window, true);
             s.Press();
             s.Lift();
         },
         0},
        {"a press made before the close, lifted after it began",
         [](Screen& s) {
             s.Press();
             ClosingWindow::Set(*s.window, true);
             s.Lift();
         },
         0},
        {"the window opened again before its close ended",
         [](Screen& s) {
             ClosingWindow::Set(*s.window, true);
             s.w.Frames(3);
             ClosingWindow::Set(*s.window, false);
             s.Press();
             s.Lift();
         },
         1},
        {"the window switched off at its close's end and shown again",
         [](Screen& s) {
             ClosingWindow::Set(*s.window, true);
             s.w.Frames(3);
             s.window->SetActive(false);
             s.w.Frames(1);
             s.window->SetActive(true);
             s.Press();
             s.Lift();
         },
         1},
        {"a close asked of a window already switched off marks nothing",
         [](Screen& s) {
             s.window->SetActive(false);
             ClosingWindow::Set(*s.window, true);
             s.window->SetActive(true);
             s.Press();
             s.Lift();
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        s.w.Frames(1);
        c.play(s);
        EXPECT_EQ(s.windowClicks, c.windowClicks);
        EXPECT_EQ(s.behindClicks, 0) << "the window covers the screen's button";
    }
}

// Only the closing window is held off: the screen's other buttons take taps.
TEST(ClosingWindow, ButtonsOutsideItTakeTaps) {
    Screen s;
    s.behind->SetLocalPosition({0, -300});
    s.w.Frames(1);
    ClosingWindow::Set(*s.window, true);
    s.w.Tap(s.w.Centre(s.behind));
    s.w.Frames(2);
    EXPECT_EQ(s.behindClicks, 1);
}

}  // namespace
