// The debug bar on the panel: the swipe opens and closes it, its buttons
// work where they are drawn, the console shows the log lines since the bar
// first opened and restarts past its character count, it stays or goes as
// the bar closes, the frame-rate window comes and goes and shows no rate
// while time stands still, the log capture keeps a bounded ring, and every
// box of the tools stays on a landscape and a portrait screen.
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"

#include <cmath>
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/layout/UILayout.h"
#include "devtools/debug/DebugFacade.h"
#include "devtools/debug/DebugSettings.h"
#include "devtools/debug/module/DebugConsole.h"
#include "devtools/debug/module/FPSMetter.h"
#include "devtools/debug/module/HUDFPS.h"
#include "devtools/debug/module/LogHandler.h"
#include "tests/devtools/debug/DebugWorld.h"

namespace debug_test {
namespace {

using Plonkar::DebugModule::DebugFacade;
using Plonkar::DebugModule::Console::DebugConsole;
using Plonkar::DebugModule::FPS::HUDFPS;
using Plonkar::DebugModule::Logs::LogHandler;
using Plonkar::DebugModule::Logs::LogType;

// Builds a world with the debug panel in it. Tests reach the panel through fingers on the screen
// or by calling its button handlers directly, and compare the open and close lines of each tool in
// the trace.
class DebugPanelTest : public DebugWorldTest {
protected:
    // Makes the panel, not the bar: the bar stays closed until a swipe or isDebug(true). The
    // pointer belongs to the world started here and must not be used after StopGame().
    DebugFacade* OpenPanel(int width = 1280, int height = 720) {
        // The settings are static and outlast a world, so they are put back before each start.
        Plonkar::DebugModule::DebugSettings::Reset();
        StartDebugWorld(width, height);
        EXPECT_TRUE(DebugFacade::Init());
        RunFrames(1);
        return DebugFacade::instance();
    }
    // The argument true includes inactive objects, so a hidden console is found as well; null
    // means that there is no console at all.
    DebugConsole* Console() const { return world->FindObjectOfType<DebugConsole>(true); }
    std::string ConsoleText() const {
        auto* c = Console();
        return c && c->text ? c->text->text : std::string("(no console)");
    }
    /// The centre of the bar's nth button (0 FPS, 1 CONSOLE, 2 CUSTOM) on this screen.
    engine::Vec2 BarButton(int n) const {
        // Repeats the bar's own layout and has to change with it: each button is 0.325 of the bar
        // wide with a gap of 4 between them. On a bar 400 wide the buttons are 130 wide and their
        // centres lie 65, 199 and 333 from its left edge.
        const auto bar = DebugFacade::BarRect(world->screen().width, world->screen().height);
        const float w = bar.width * 0.325f;
        return {bar.x + w / 2 + static_cast<float>(n) * (w + 4), bar.height * 0.4f};
    }
};

TEST_F(DebugPanelTest, TheSwipeOpensAndClosesTheBarOnce) {
    OpenPanel();
    EXPECT_FALSE(DebugFacade::isDebug()) << "closed until the first swipe";
    // The last argument leaves the fingers down, so the frames that follow still see a finished
    // swipe.
    Swipe(3, 0.2f, 0.6f, false);
    RunFrames(5);  // the fingers rest below: the show handler runs again, nothing opens twice
    EXPECT_TRUE(DebugFacade::isDebug());
    for (int f = 1; f <= 3; ++f) input->PushUp(f);
    RunFrames(1);
    EXPECT_TRUE(DebugFacade::isDebug()) << "lifting the fingers leaves it open";
    Swipe(2, 0.7f, 0.2f);
    EXPECT_TRUE(DebugFacade::isDebug()) << "two fingers are too few";
    Swipe(3, 0.7f, 0.2f);
    EXPECT_FALSE(DebugFacade::isDebug());
    // One open and one close in all: neither the resting fingers nor the swipe with two fingers
    // added a line.
    EXPECT_EQ(WindowLines("DebugBar"), (std::vector<std::string>{"open", "close"}));
}

TEST_F(DebugPanelTest, TheBarsButtonsActWhereTheyAreDrawnOnBothScreenShapes) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Both screen shapes run in one test body, so without this the second pass would also find
        // the lines of the first.
        trace.clear();
        OpenPanel(w, h);
        int custom = 0;
        DebugFacade::CustomAction([&] { ++custom; });
        // A tap before the bar opens has to do nothing, which shows that the later taps work
        // because the buttons are drawn and not because of their position alone.
        Tap(BarButton(2));
        EXPECT_EQ(custom, 0) << "the bar is closed: nothing is drawn to press";
        DebugFacade::isDebug(true);
        RunFrames(1);
        Tap(BarButton(0));
        EXPECT_EQ(WindowLines("HUDFPS"), (std::vector<std::string>{"open"}));
        Tap(BarButton(1));
        EXPECT_EQ(WindowLines("DebugConsole"), (std::vector<std::string>{"open"}));
        Tap(BarButton(2));
        EXPECT_EQ(custom, 1);
        // The action holds a reference to the local counter and is not tied to this world, so it
        // is cleared before the counter goes out of scope.
        DebugFacade::CustomAction(nullptr);
        StopGame();
    }
}

TEST_F(DebugPanelTest, TheConsoleShowsTheLinesSinceTheFirstOpeningTwoEmptyLinesFirst) {
    auto* panel = OpenPanel();
    engine::Log::Info("before the bar ever opened");
    DebugFacade::isDebug(true);
    engine::Log::Info("first");
    engine::Log::Warning("second");
    engine::Log::Error("third");
    // The panel's text begins with one line break and the console puts another in front, hence two
    // in the next check.
    EXPECT_EQ(panel->consoleText(), "\nLog: first\nWarning: second\nError: third");
    panel->OnConsole();
    EXPECT_EQ(ConsoleText(), "\n\nLog: first\nWarning: second\nError: third");
    engine::Log::Info("fourth");
    // No frame is run after logging: the console's text follows each line at once.
    EXPECT_EQ(ConsoleText(), "\n\nLog: first\nWarning: second\nError: third\nLog: fourth");
    DebugFacade::isDebug(false);
    engine::Log::Info("while closed");
    EXPECT_NE(ConsoleText().find("while closed"), std::string::npos) << "capture goes on once started";
}

TEST_F(DebugPanelTest, PastItsCharacterCountTheConsoleRestartsWithTheNewestLine) {
    auto* panel = OpenPanel();
    DebugFacade::isDebug(true);
    panel->OnConsole();
    const std::string chunk(1000, 'x');
    // Only the message counts towards the limit, not the "Log: " prefix. With the five prefixes
    // the total would be 5025, and the text would have restarted already.
    for (int i = 0; i < 5; ++i) engine::Log::Info(chunk);  // 5000 characters: not above the count
    const std::string full = ConsoleText();
    // Two line breaks at the start and four between the five lines make six, so nothing has been
    // dropped yet.
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 6);
    // Six more characters bring the count to 5006, above 5000, and the text starts over with this
    // line alone.
    engine::Log::Info("newest");
    EXPECT_EQ(panel->consoleText(), "\nLog: newest");
    EXPECT_EQ(ConsoleText(), "\n\nLog: newest");
    // The line that restarted it is not counted again: 5000 more fit.
    for (int i = 0; i < 5; ++i) engine::Log::Info(chunk);
    // Searching backwards from position 0 tests the beginning of the text: it still starts with
    // the line that restarted it, so these 5000 characters caused no new restart.
    EXPECT_EQ(panel->consoleText().rfind("\nLog: newest", 0), 0u);
    // The count stands at exactly 5000, so a single further character is enough to start over.
    engine::Log::Info("é");  // characters, not bytes, count
    EXPECT_EQ(panel->consoleText(), "\nLog: é");
}

TEST_F(DebugPanelTest, ClosingTheBarKeepsAVisibleConsoleAndDropsAHiddenOne) {
    auto* panel = OpenPanel();
    DebugFacade::isDebug(true);
    panel->OnConsole();
    DebugFacade::isDebug(false);
    // The bar's closing is followed by a frame, so that a console about to be removed would be
    // gone before the check.
    RunFrames(1);
    ASSERT_NE(Console(), nullptr);
    EXPECT_TRUE(Console()->gameObject().activeSelf()) << "a console on screen stays there";

    DebugFacade::isDebug(true);
    panel->OnConsole();  // hides it
    EXPECT_FALSE(Console()->gameObject().activeSelf());
    DebugFacade::isDebug(false);
    RunFrames(1);
    EXPECT_EQ(Console(), nullptr) << "a hidden console goes with the bar";
    DebugFacade::isDebug(true);
    engine::Log::Info("kept for the next console");
    panel->OnConsole();
    ASSERT_NE(Console(), nullptr);
    // The panel keeps the text, not the console, so a line logged while no console existed still
    // appears in the next one.
    EXPECT_NE(ConsoleText().find("kept for the next console"), std::string::npos);
    // The close comes from hiding the console by its button. Closing the bar adds no line, neither
    // with the console in view nor when it removes the hidden one.
    EXPECT_EQ(WindowLines("DebugConsole"), (std::vector<std::string>{"open", "close", "open"}));

    world->scenes().Register("Other", [](engine::World&) {});
    world->scenes().LoadScene("Other");
    RunFrames(2);
    EXPECT_NE(Console(), nullptr) << "the console survives scene loads";
}

TEST_F(DebugPanelTest, FpsTwiceAddsAndRemovesTheWindow) {
    auto* panel = OpenPanel();
    panel->OnFPS();
    // The component is added and removed by the same button; the frame after each press lets the
    // change take effect before it is looked for.
    RunFrames(1);
    EXPECT_NE(panel->GetComponent<HUDFPS>(), nullptr);
    panel->OnFPS();
    RunFrames(1);
    EXPECT_EQ(panel->GetComponent<HUDFPS>(), nullptr);
    EXPECT_EQ(WindowLines("HUDFPS"), (std::vector<std::string>{"open", "close"}));
}

TEST_F(DebugPanelTest, TheFrameRateIsTintedByItsValueAndShownOnlyWhileTimeRuns) {
    struct Case {
        float rate;
        engine::Color tint;
    };
    const engine::Color red(1, 0, 0), yellow(1, 0.92f, 0.016f), green(0, 1, 0);
    // The limits themselves are in the table: 30 is still red and 50 already green, so yellow
    // covers only the rates between them.
    for (const Case& c : {Case{12, red}, Case{30, red}, Case{30.5f, yellow}, Case{49.9f, yellow}, Case{50, green},
                          Case{144, green}}) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(HUDFPS::RateColor(c.rate), c.tint);
    }

    auto* panel = OpenPanel();
    panel->OnFPS();
    auto* fps = panel->GetComponent<HUDFPS>();
    RunFrames(2);
    EXPECT_EQ(fps->Caption(), "-- FPS\n-- AVR") << "no period has ended yet";
    // With the two frames before, this makes 42 frames, 0.7 seconds at 60 a second, enough for the
    // first period to end.
    RunFrames(40);
    EXPECT_EQ(fps->Caption(), "60.0 FPS\n60 AVR");
    EXPECT_EQ(fps->color, green);

    world->time().timeScale = 0;  // the pause
    RunFrames(60);
    EXPECT_EQ(fps->Caption(), "-- FPS\n60 AVR") << "no rate while the frame delta is 0";
    // A NaN that once got into the running sum would stay there, and the rate would never come
    // back after the pause.
    EXPECT_FALSE(std::isnan(fps->accum));
    world->time().timeScale = 1;
    RunFrames(70);
    EXPECT_EQ(fps->Caption(), "60.0 FPS\n60 AVR");
}

TEST_F(DebugPanelTest, TheLogCaptureKeepsTheNewestLinesOnly) {
    OpenPanel();
    DebugFacade::isDebug(true);
    auto* handler = DebugFacade::instance()->GetComponent<LogHandler>();
    ASSERT_NE(handler, nullptr) << "added by the first opening";
    const std::size_t extra = 7;
    for (std::size_t i = 0; i < LogHandler::kMaxLogs + extra; ++i) {
        if (i % 10 == 0) engine::Log::Warning("line " + std::to_string(i));
        else engine::Log::Info("line " + std::to_string(i));
    }
    const auto all = handler->GetAllLogs();
    ASSERT_EQ(all.size(), LogHandler::kMaxLogs);
    EXPECT_EQ(all.front().message, "line " + std::to_string(extra));
    EXPECT_EQ(all.back().message, "line " + std::to_string(LogHandler::kMaxLogs + extra - 1));
    const auto warnings = handler->GetAllLogs(LogType::Warning);
    EXPECT_EQ(warnings.size(), LogHandler::kMaxLogs / 10);
    EXPECT_EQ(warnings.front().message, "line 10");
}

// Every pixel box of the bar, the frame-rate window and the console is on
// the screen, the frame-rate window covers none of the bar's buttons, and a
// drag cannot take it off the screen.
TEST_F(DebugPanelTest, TheToolsBoxesStayOnLandscapeAndPortraitScreens) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto* panel = OpenPanel(w, h);
        DebugFacade::isDebug(true);
        panel->OnFPS();
        panel->OnConsole();
        for (int i = 0; i < 40; ++i) engine::Log::Info("a line of the console, number " + std::to_string(i));
        RunFrames(2);
        const engine::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        // Half a pixel of slack on every side allows for rounding at the edges.
        const auto inside = [&](engine::Vec2 p) {
            return p.x >= -0.5f && p.y >= -0.5f && p.x <= screen.width + 0.5f && p.y <= screen.height + 0.5f;
        };
        int quads = 0;
        for (const auto& cmd : gui->DrawnList().commands) {
            if (cmd.kind != engine::DrawCommand::Kind::Quad) continue;
            ++quads;
            for (const auto& corner : cmd.corners) EXPECT_TRUE(inside(corner)) << corner.x << ", " << corner.y;
        }
        // Without this count an empty draw list would pass the corner checks unnoticed.
        EXPECT_GT(quads, 4) << "the bar and the window were drawn";
        const auto bar = DebugFacade::BarRect(w, h);
        const auto& window = panel->GetComponent<HUDFPS>()->startRect;
        // The window has to lie wholly to the left of the bar or start at or below its lower edge;
        // y grows downwards.
        EXPECT_TRUE(window.xMax() <= bar.x || window.y >= bar.yMax()) << "the window leaves the bar's buttons free";

        auto* console = Console();
        ASSERT_NE(console, nullptr);
        auto* strip = console->gameObject().FindChild("Strip");
        const auto box = engine::UILayout::ScreenBounds(*strip);
        EXPECT_GE(box.x, -0.5f);
        EXPECT_LE(box.xMax(), screen.width + 0.5f);
        EXPECT_GE(box.y, bar.yMax()) << "the console leaves the bar in view";
        EXPECT_LE(box.yMax(), screen.height + 0.5f);
        EXPECT_FLOAT_EQ(console->text->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x,
                        static_cast<float>(w));

        // Dragged far past the bottom-right corner, the window stops at the edges.
        const engine::Vec2 grab{window.x + window.width / 2, window.y + window.height / 2};
        input->PushDown(0, grab);
        RunFrames(1);
        input->PushMove(0, {grab.x + 5000, grab.y + 5000});
        RunFrames(1);
        input->PushUp(0);
        RunFrames(2);
        const auto& moved = panel->GetComponent<HUDFPS>()->startRect;
        // The right and bottom edges have to meet the screen's exactly, so the window is stopped
        // at the border and not merely kept somewhere inside.
        EXPECT_FLOAT_EQ(moved.xMax(), screen.width);
        EXPECT_FLOAT_EQ(moved.yMax(), screen.height);
        StopGame();
    }
}

TEST_F(DebugPanelTest, TheFpsMeterCountsEachHalfSecondAveragesThemAndStartsAfreshWhenPressed) {
    using Plonkar::DebugModule::FPS::FPSMetter;
    StartDebugWorld();
    auto* meter = FPSMetter::instance();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->gameObject().name(), FPSMetter::kObjectName);
    EXPECT_EQ(FPSMetter::instance(), meter) << "one meter";
    meter->Show(true);
    // Adding 0.5 rounds to a whole number of frames: 1.05 seconds at 60 a second gives 63, so two
    // half-second periods end for certain.
    auto run = [&](double frame, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) world->RunFrame(frame);
    };
    run(1.0 / 60, 1.05);
    EXPECT_EQ(meter->FramesPerSec, 60);
    EXPECT_EQ(meter->FramesPerLev, 60);
    run(1.0 / 20, 1.1);
    EXPECT_EQ(meter->FramesPerSec, 20) << "the last half second alone";
    // Two periods near 60 and two near 20 average about 40. The wide limits allow for the frame
    // that straddles the change of rate, yet exclude either rate alone.
    EXPECT_GT(meter->FramesPerLev, 25) << "the average of every half second since the start";
    EXPECT_LT(meter->FramesPerLev, 55);

    world->scenes().Register("Elsewhere", [](engine::World& w) { w.CreateObject("elsewhere"); });
    world->scenes().LoadScene("Elsewhere");
    // Carries out the load now, so the frame after it already runs in the new scene.
    world->scenes().ProcessPendingLoads();
    RunFrames(1);
    EXPECT_EQ(FPSMetter::instance(), meter) << "kept across a scene load";

    Tap(At(50.0f / 1280, 80.0f / 720));  // its button
    EXPECT_EQ(meter->FramesPerSec, 0);
    EXPECT_EQ(meter->FramesPerLev, 0);
    // 32 frames of a twentieth of a second cover three full periods. Had the old periods still
    // counted, the average would lie well above 20.
    run(1.0 / 20, 1.6);
    EXPECT_NEAR(meter->FramesPerLev, 20, 1) << "a fresh average";

    meter->Show(false);
    EXPECT_FALSE(meter->gameObject().activeSelf());
    // The handle gives null once its object is destroyed, where the plain pointer would be left
    // dangling.
    engine::Handle<FPSMetter> first(meter);
    meter->Destroy();
    RunFrames(1);
    EXPECT_EQ(first.Get(), nullptr);
    auto* again = FPSMetter::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().name(), FPSMetter::kObjectName) << "made anew";
}

}  // namespace
}  // namespace debug_test
