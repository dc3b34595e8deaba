// Keys and clicks made in a real window (under a virtual display, sent as
// X events) reach the trace as input lines, as a script's would; and the
// trace reaches its file as it happens, not when the game ends.
#include <gtest/gtest.h>

// Last: it brings Xlib, whose macros would clash with the headers above.
#include "tests/support/VirtualDisplay.h"

namespace {

using testing_support::ShellQuote;
using testing_support::VirtualDisplay;

TEST(WindowInput, KeysAndClicksInTheWindowAreTraced) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display("windowinput");
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    display.StartGame("--seconds 4 --trace --scene EngineCheck --size 1280x720 --prefs " +
                      ShellQuote((display.dir() / "prefs").string()));
    const Window w = display.GameWindow();
    ASSERT_NE(w, 0u) << display.Err();
    EXPECT_TRUE(display.Key(w, "Right", true));
    EXPECT_TRUE(display.Key(w, "Right", false));
    EXPECT_TRUE(display.Click(w, 640, 180));
    EXPECT_EQ(display.TakeErrors(), 0) << "the game's window went while it was sent to";
    display.WaitForGame();

    auto out = display.Out();
    for (const char* line : {" input key down Right\n", " input key up Right\n", " input down 0.5 0.25 0\n", " input up 0\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST(WindowInput, TheTraceReachesItsFileAsTheGameGoes) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display("windowtrace");
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    // A few lines, far less than any buffer holds: they must be in the file
    // while the game still runs.
    display.StartGame("--seconds 30 --trace --scene EngineCheck --size 640x360 --prefs " +
                      ShellQuote((display.dir() / "prefs").string()));
    ASSERT_TRUE(display.WaitForOut(" scene EngineCheck single\n")) << display.Out() << display.Err();
    // A line held back until the end comes after the window is gone.
    EXPECT_NE(display.GameWindow(), 0u) << "the line came only when the game ended";
    display.StopGame();
}

}  // namespace
