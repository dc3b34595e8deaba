// The back key in a real window (under a virtual display, sent as X events)
// pressed right after car select's BACK: the gallery's first frame takes a
// while to draw, and the key, read only once that frame is on the display,
// was pressed over car select. It does nothing (traced `back ignored`), and
// the gallery stays; a back pressed once the gallery shows goes on to the
// locations.
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the headers above.
#include "tests/support/VirtualDisplay.h"

namespace {

using testing_support::ShellQuote;
using testing_support::VirtualDisplay;

/// Waits, looking often, until the game's output after `from` holds `text`
/// or the game has ended; whether it came.
bool SoonAfter(const VirtualDisplay& display, std::size_t from, const std::string& text) {
    for (;;) {
        if (display.Out().find(text, from) != std::string::npos) return true;
        if (!display.GameRunning()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

/// Waits until the game's `--timing` lines say that `scene`'s first frame is
/// on the display, or the game has ended; whether it came.
bool ShownOnTheDisplay(const VirtualDisplay& display, const std::string& scene) {
    const std::string line = "timing scene " + scene + " frame ";
    for (;;) {
        if (display.Err().find(line) != std::string::npos) return true;
        if (!display.GameRunning()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

/// What the game did after `from` in its output: the first of the back key
/// ignored or a load of the transit scene; waits until one has come or the
/// game has ended.
std::string FirstAfter(const VirtualDisplay& display, std::size_t from) {
    for (;;) {
        const std::string out = display.Out();
        const auto ignored = out.find(" back ignored\n", from), left = out.find(" scene Preloader single\n", from);
        if (ignored != std::string::npos || left != std::string::npos) return ignored < left ? "ignored" : "left";
        if (!display.GameRunning()) return "nothing";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(WindowBackBeforeShown, ABackPressedAsTheGalleryComesIsCarSelectsAndDoesNothing) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display("window-back", "1280x720x24");
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    display.StartGame("--seconds 60 --trace --timing --scene CarSelect --size 1280x720 --pref-int tutorRace=1 "
                      "--pref-int tutorShop=1 --prefs " +
                      ShellQuote((display.dir() / "prefs").string()));
    const Window w = display.GameWindow();
    ASSERT_NE(w, 0u) << display.Err();
    ASSERT_TRUE(ShownOnTheDisplay(display, "CarSelect")) << display.Out() << display.Err();

    // Car select's BACK (1280x720: 0.078 0.067), and the back key as soon as
    // the gallery's first frame has begun (its state comes before it is
    // drawn): the key is read in the gallery's second frame, after the
    // first is on the display.
    const std::size_t before = display.Out().size();
    ASSERT_TRUE(display.Click(w, 100, 48)) << display.Out();
    ASSERT_TRUE(SoonAfter(display, before, " state CarSelect -> Levels\n")) << display.Out().substr(before);
    const std::size_t clicked = display.Out().size();
    ASSERT_TRUE(display.Key(w, "Escape", true));
    ASSERT_TRUE(display.Key(w, "Escape", false));
    EXPECT_EQ(FirstAfter(display, clicked), "ignored") << display.Out().substr(before);

    // Once the gallery shows, the key is its own.
    ASSERT_TRUE(ShownOnTheDisplay(display, "Levels")) << display.Out() << display.Err();
    const std::size_t shown = display.Out().size();
    ASSERT_TRUE(display.Key(w, "Escape", true));
    ASSERT_TRUE(display.Key(w, "Escape", false));
    EXPECT_EQ(FirstAfter(display, shown), "left") << display.Out().substr(shown);
    EXPECT_EQ(display.TakeErrors(), 0) << "the game's window went while it was sent to";
    display.StopGame();
}

}  // namespace
