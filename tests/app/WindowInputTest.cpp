// Keys and clicks made in a real window (under a virtual display, sent as
// X events) reach the trace as input lines, as a script's would; and the
// trace reaches its file as it happens, not when the game ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
    bool sent = false;
    for (int attempt = 0; attempt < 5 && !sent; ++attempt) {
        Window w = display.GameWindow();
        ASSERT_NE(w, 0u) << display.Err();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        display.TakeErrors();
        display.Key(w, "Right", true);
        display.Key(w, "Right", false);
        display.Click(w, 640, 180);
        sent = display.TakeErrors() == 0;
    }
    ASSERT_TRUE(sent) << "the game's window kept going away";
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
    ASSERT_NE(display.GameWindow(), 0u) << display.Err();
    std::string out;
    for (int i = 0; i < 100 && out.find("trace ") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        out = display.Out();
    }
    EXPECT_TRUE(display.GameRunning()) << "the game ended before it was read";
    EXPECT_NE(out.find(" scene EngineCheck single\n"), std::string::npos) << out;
    display.StopGame();
}

}  // namespace
