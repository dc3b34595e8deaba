// A window asked for at a size larger than its display opens inside the
// display's usable area, as large as the screen's shape lets it, and the
// game draws at the size it got.
#include "tests/support/Png.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the headers above.
#include "tests/support/VirtualDisplay.h"

namespace {

using testing_support::ShellQuote;
using testing_support::VirtualDisplay;

struct FitCase {
    const char* what;
    const char* display;  ///< Xvfb's screen
    const char* size;     ///< --size
    int width, height;    ///< the window it opens
};

const FitCase kFitCases[] = {
    {"a wide screen on a smaller display", "1280x720x24", "2560x1080", 1280, 540},
    {"a portrait screen on a landscape display", "1280x720x24", "720x1280", 405, 720},
    {"a screen that fits keeps its size", "1280x800x24", "1280x720", 1280, 720},
};

TEST(WindowFitsDisplay, AWindowOpensWithinTheDisplayAtTheScreensShape) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.what);
        VirtualDisplay display("windowfit", c.display);
        ASSERT_TRUE(display.started()) << "Xvfb did not start";
        const auto shot = display.dir() / "shot.png";
        display.StartGame(std::string("--trace --seconds 30 --scene EngineCheck --size ") + c.size + " --screenshot 20:" +
                          ShellQuote(shot.string()) + " --prefs " + ShellQuote((display.dir() / "prefs").string()));
        const Window w = display.GameWindow();
        ASSERT_NE(w, 0u) << display.Err();
        const VirtualDisplay::Box at = display.Placed(w);
        int displayWidth = 0, displayHeight = 0;
        ASSERT_EQ(std::sscanf(c.display, "%dx%d", &displayWidth, &displayHeight), 2);
        EXPECT_EQ(at.width, c.width);
        EXPECT_EQ(at.height, c.height);
        EXPECT_GE(at.x, 0);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.x + at.width, displayWidth);
        EXPECT_LE(at.y + at.height, displayHeight);
        // The frame drawn is the window's, not a larger one cut off.
        testing_support::Picture picture;
        // Written at frame 20, long before the run's end.
        while (!testing_support::LoadPng(shot.string(), picture) && display.GameRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        testing_support::LoadPng(shot.string(), picture);
        EXPECT_EQ(picture.width, c.width) << display.Err();
        EXPECT_EQ(picture.height, c.height);
        display.StopGame();
    }
}

}  // namespace
