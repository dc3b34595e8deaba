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

/// The game's screenshot once it is written (or whatever there is when the game ended first).
testing_support::Picture ShotOnceWritten(const VirtualDisplay& display, const std::filesystem::path& shot) {
    testing_support::Picture picture;
    while (!testing_support::LoadPng(shot.string(), picture) && display.GameRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    testing_support::LoadPng(shot.string(), picture);
    return picture;
}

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
        // Written at frame 20, long before the run's end.
        const testing_support::Picture picture = ShotOnceWritten(display, shot);
        EXPECT_EQ(picture.width, c.width) << display.Err();
        EXPECT_EQ(picture.height, c.height);
        display.StopGame();
    }
}

// With a window manager the window's frame takes room too: a window asked
// for at its display's size is fitted with its frame, once the frame is
// known (after the window shows), and the game draws at the size it got.
// Its bottom edge, the gallery's WATCH VIDEO in portrait, stays on screen.
TEST(WindowFitsDisplay, AFramedWindowFitsWithItsFrame) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const FitCase cases[] = {
        {"landscape on a display its size", "1280x720x24", "1280x720", 1280, 720},
        {"portrait on a display its size", "720x1280x24", "720x1280", 720, 1280},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualDisplay display("windowframe", c.display);
        ASSERT_TRUE(display.started()) << "Xvfb did not start";
        if (!display.StartWindowManager()) GTEST_SKIP() << "no window manager (openbox) to frame the window";
        const auto shot = display.dir() / "shot.png";
        display.StartGame(std::string("--trace --seconds 30 --network off --scene EngineCheck --size ") + c.size +
                          " --screenshot 240:" + ShellQuote(shot.string()) + " --prefs " +
                          ShellQuote((display.dir() / "prefs").string()));
        const Window w = display.GameWindow();
        ASSERT_NE(w, 0u) << display.Err();
        int displayWidth = 0, displayHeight = 0;
        ASSERT_EQ(std::sscanf(c.display, "%dx%d", &displayWidth, &displayHeight), 2);
        // The frame comes after the window shows, and the fit after it.
        auto fits = [&](const VirtualDisplay::Box& at, const VirtualDisplay::Frame& f) {
            return f.known && at.width > 0 && at.x - f.left >= 0 && at.y - f.top >= 0 &&
                   at.x + at.width + f.right <= displayWidth && at.y + at.height + f.bottom <= displayHeight;
        };
        VirtualDisplay::Box at;
        VirtualDisplay::Frame frame;
        for (int i = 0; i < 100 && display.GameRunning(); ++i) {
            at = display.Placed(w);
            frame = display.FrameOf(w);
            if (fits(at, frame)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(frame.known) << "the window manager put no frame round the window";
        EXPECT_GT(frame.top, 0) << "a frame with no title bar tests nothing";
        EXPECT_TRUE(fits(at, frame)) << "window " << at.x << "," << at.y << " " << at.width << "x" << at.height
                                     << ", frame " << frame.left << " " << frame.right << " " << frame.top << " "
                                     << frame.bottom;
        EXPECT_NEAR(double(at.width) / at.height, double(c.width) / c.height, 0.01) << "the screen's shape";
        EXPECT_GE(at.height, c.height - frame.top - frame.bottom - 1) << "no smaller than the frame makes it";
        const testing_support::Picture picture = ShotOnceWritten(display, shot);
        EXPECT_EQ(picture.width, at.width) << display.Err();
        EXPECT_EQ(picture.height, at.height);
        display.StopGame();
    }
}

}  // namespace
