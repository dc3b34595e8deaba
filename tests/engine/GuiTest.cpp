// The immediate-mode interface of the debug tools: buttons act in the pass
// that sees the release, repeat buttons in every pass while held, windows sit
// on top, take presses first and can be dragged, held presses reach nothing,
// text fields edit the typed text, rows of buttons are laid out side by
// side, and tabs in a text are drawn as spaces to the next tab stop.
#include "engine/imgui/Gui.h"
#include "engine/imgui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Rect;
using engine::Vec2;
namespace GUI = engine::GUI;
namespace GUILayout = engine::GUILayout;

struct Panel : engine::Component {
    // Set by each test to its own interface code; while it is empty the panel draws nothing.
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

struct GuiWorld {
    // Comes first because the members below call it in their initialisers, which run in order of
    // declaration.
    engine::World world;
    engine::Input* input = world.AddSubsystem<engine::Input>();
    engine::GuiSystem* gui = world.AddSubsystem<engine::GuiSystem>();
    Panel* panel = world.CreateObject("panel")->AddComponent<Panel>();
    GuiWorld() { world.screen() = {800, 600}; }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0 / 60);
    }
};

TEST(Gui, AButtonActsOnceInThePassOfTheRelease) {
    struct Case {
        const char* name;
        Vec2 down, up;
        int presses;
    };
    const Case cases[] = {
        {"tap inside", {50, 30}, {50, 30}, 1},
        {"pressed inside, let go outside", {50, 30}, {400, 300}, 0},
        {"pressed outside, let go inside", {400, 300}, {50, 30}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuiWorld w;
        int presses = 0;
        std::vector<std::int64_t> pressFrames;
        w.panel->draw = [&] {
            if (GUI::Button({10, 10, 100, 40}, "FPS")) {
                ++presses;
                pressFrames.push_back(w.world.time().frameCount);
            }
        };
        // A frame without input, so that the button has been drawn once before it is pressed.
        // Press and release then fall in frames 2 and 3, which is where the expected 3 comes from.
        w.Frames();
        w.input->PushDown(0, c.down);
        w.Frames();
        // PushUp carries no position, so the finger is moved first and the release counts where
        // the move ended.
        w.input->PushMove(0, c.up);
        w.input->PushUp(0);
        // The first of these frames handles the release; the two after it would show a click that
        // repeats.
        w.Frames(3);
        EXPECT_EQ(presses, c.presses);
        if (c.presses) {
            EXPECT_EQ(pressFrames[0], 3) << "the pass of the frame the finger was lifted";
        }
    }
}

TEST(Gui, ARepeatButtonFiresInEveryPassWhileHeld) {
    GuiWorld w;
    int fired = 0;
    // The returned bool adds 1 for each pass that fires. Ten held frames give 10, and the frame
    // that sees the release adds nothing.
    w.panel->draw = [&] { fired += GUI::RepeatButton({0, 0, 100, 100}, "scrap1"); };
    w.Frames();
    w.input->PushDown(0, {50, 50});
    w.Frames(10);
    w.input->PushUp(0);
    w.Frames(5);
    EXPECT_EQ(fired, 10);
}

TEST(Gui, AWindowTakesPressesFirstAndDragsWithTheFinger) {
    GuiWorld w;
    Rect window{100, 100, 200, 150};
    int under = 0, inside = 0;
    w.panel->draw = [&] {
        if (GUI::Button({150, 150, 100, 40}, "under")) ++under;  // drawn before, covered by the window
        // Window returns the rectangle after any dragging. Storing it and passing it in again is
        // what lets the move last; a constant rectangle would put the window back each pass.
        window = GUI::Window(0, window, [&](int) {
            if (GUI::Button({10, 30, 80, 30}, "inside")) ++inside;
            // Called after the button, so a press on the button is already taken when the drag
            // handler sees it.
            GUI::DragWindow();
        }, "FPS");
    };
    w.Frames();
    w.input->PushDown(0, {160, 160});  // on both the covered button and the window's empty part
    w.Frames();
    // The finger moves by 100 and 50, so the window goes from 100, 100 to 200, 150.
    w.input->PushMove(0, {260, 210});
    w.Frames();
    w.input->PushUp(0);
    w.Frames();
    EXPECT_EQ(under, 0);
    EXPECT_EQ(window.x, 200);
    EXPECT_EQ(window.y, 150);
    // Controls inside use the window's own coordinates: with the window at 200, 150 the button
    // covers 210..290 by 180..210, and the press at 220, 190 hits it.
    w.input->PushDown(0, {200 + 20, 150 + 40});  // the window's own button, moved with it
    w.Frames();
    w.input->PushUp(0);
    w.Frames();
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(window.x, 200) << "a press on a button inside does not drag";
    // Windows draw after every other control.
    auto list = w.gui->DrawnList().Texts();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list.front(), "under");
}

TEST(Gui, HeldPressesReachNoControlAndAPressHeldThroughIsNoClick) {
    struct Case {
        const char* name;
        bool heldAtPress, heldAtRelease;
        int clicks;
    };
    const Case cases[] = {
        {"pressed and let go while held", true, true, 0},
        {"pressed before, let go while held", false, true, 0},
        {"pressed while held, let go after", true, false, 0},
        {"nothing held", false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuiWorld w;
        int clicks = 0, inWindow = 0;
        w.panel->draw = [&] {
            if (GUI::Button({10, 10, 100, 40}, "button")) ++clicks;
            GUI::Window(0, {300, 300, 200, 150}, [&](int) {
                if (GUI::Button({10, 30, 80, 30}, "inside")) ++inWindow;
            }, "tools");
        };
        // Each half of the tap gets its own held state, set before the event is pushed and left in
        // place for the frame that handles it.
        const auto tap = [&](Vec2 at) {
            w.gui->pressesHeld = c.heldAtPress;
            w.input->PushDown(0, at);
            w.Frames();
            w.gui->pressesHeld = c.heldAtRelease;
            w.input->PushUp(0);
            w.Frames(2);
        };
        w.Frames();
        tap({50, 30});
        EXPECT_EQ(clicks, c.clicks);
        // The window stands at 300, 300, so its button covers 310..390 by 330..360 and contains
        // this point.
        tap({320, 340});
        EXPECT_EQ(inWindow, c.clicks) << "a window's controls alike";
    }
}

TEST(Gui, ATextFieldEditsWhatIsTypedWhileItHasTheKeyboard) {
    GuiWorld w;
    std::string text = "1";
    // The field returns the edited text and keeps no copy for the test, so the result is passed
    // back in on the next pass.
    w.panel->draw = [&] { text = GUI::TextField({10, 10, 100, 20}, text, 6); };
    w.Frames();
    w.input->PushText("2");
    w.Frames();
    EXPECT_EQ(text, "1") << "typing reaches only a field that has the keyboard";
    w.input->PushDown(0, {20, 20});
    // The press needs its own frame to give the field the keyboard before the next text arrives.
    w.Frames();
    w.input->PushUp(0);
    w.input->PushText("2\xc3\xa9");  // "2é"
    w.Frames();
    EXPECT_EQ(text, "12\xc3\xa9");
    w.input->PushKey("Backspace", true);
    w.Frames();
    // The key is let go so that the next Backspace counts as a new press.
    w.input->PushKey("Backspace", false);
    EXPECT_EQ(text, "12") << "a whole character goes, not a byte";
    // "12" and five more characters would make seven; the "7" is dropped.
    w.input->PushText("34567");
    w.Frames();
    EXPECT_EQ(text, "123456") << "at most six characters";
    // Leaves "12345", with room for one more character. A limit counted in bytes would cut the
    // three-byte sign apart or refuse it.
    w.input->PushKey("Backspace", true);
    w.Frames();
    w.input->PushKey("Backspace", false);
    w.input->PushText("\xe2\x82\xac\xe2\x82\xac");  // two euro signs, three bytes each
    w.Frames();
    EXPECT_EQ(text, "12345\xe2\x82\xac") << "the sixth character whole, the seventh left out";
    w.input->PushDown(0, {500, 500});  // elsewhere: the field lets go
    w.Frames();
    w.input->PushUp(0);
    w.input->PushText("x");
    w.Frames();
    EXPECT_EQ(text, "12345\xe2\x82\xac");
    // 0 stands for no control having the keyboard.
    EXPECT_EQ(w.gui->keyboardControl(), 0);
}

TEST(Gui, ARowOfFixedSizeButtonsSitsSideBySideInItsArea) {
    GuiWorld w;
    std::vector<std::string> pressed;
    w.panel->draw = [&] {
        // A reference into the skin, so the fixed size applies to the buttons laid out below
        // without being passed to them.
        auto& style = GUI::skin().button;
        style.fixedWidth = 120;
        style.fixedHeight = 40;
        GUI::Box({200, 0, 400, 50});
        GUILayout::BeginArea({200, 0, 400, 50});
        GUILayout::BeginHorizontal({GUILayout::Width(400)});
        for (const char* name : {"FPS", "CONSOLE", "CUSTOM"})
            if (GUILayout::Button(name)) pressed.push_back(name);
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
    };
    w.Frames();
    // Buttons of 120 with 4 between them: FPS 200..320, CONSOLE 324..444, CUSTOM 448..568.
    for (float x : {330.0f, 560.0f, 321.0f}) {
        // 330 lies in CONSOLE, 560 in CUSTOM and 321 in the gap after FPS, so three taps give two
        // names.
        w.input->PushDown(0, {x, 20});
        w.Frames();
        w.input->PushUp(0);
        w.Frames();
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"CONSOLE", "CUSTOM"})) << "the gap between buttons is no button";
}

TEST(Gui, TabsAreDrawnAsSpacesToTheNextStopSoColumnsLineUp) {
    GuiWorld w;
    // The labels with their space are 9, 10 and 11 characters long. With stops every 4 columns the
    // first tab leads to 12 and the second to 16; one more space puts each count at column 17.
    w.panel->draw = [] { GUI::Label({0, 0, 400, 100}, "position \t\t 3\nreal cars \t\t 4\nstart cars \t\t 5"); };
    w.Frames();
    std::vector<std::string> lines;
    // Each line of the label is drawn as a text command of its own, so three are expected.
    for (auto& c : w.gui->DrawnList().commands)
        if (c.kind == engine::DrawCommand::Kind::Text) lines.push_back(c.text);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_EQ(line.find('\t'), std::string::npos) << "no tab reaches the font: " << line;
    EXPECT_EQ(lines[0].find('3'), lines[1].find('4')) << "the counts line up";
    EXPECT_EQ(lines[1].find('4'), lines[2].find('5'));
    EXPECT_EQ(lines[0].find('3'), 17u);
}

TEST(Gui, DisabledControlsTakeNoPressAndTheTintColoursWhatIsDrawn) {
    GuiWorld w;
    int presses = 0;
    w.panel->draw = [&] {
        // The tint is set anew in every pass, before the controls it should colour.
        GUI::color() = engine::Color(1, 0, 0, 1);
        GUI::enabled() = false;
        presses += GUI::Button({0, 0, 100, 100}, "off");
        // Switched on again before the label, so that the label is drawn as an enabled control and
        // its colour is the tint alone.
        GUI::enabled() = true;
        GUI::Label({0, 200, 100, 20}, "red");
    };
    w.Frames();
    w.input->PushDown(0, {50, 50});
    w.Frames();
    w.input->PushUp(0);
    w.Frames();
    EXPECT_EQ(presses, 0);
    for (auto& c : w.gui->DrawnList().commands)
        if (c.kind == engine::DrawCommand::Kind::Text && c.text == "red") {
            EXPECT_EQ(c.color, engine::Color(1, 0, 0, 1));
        }
}

}  // namespace
