// The widget check scene run by the real binary: a scripted tap on "PLAY"
// clicks it once, a drag through the list clicks nothing, the debug window's
// button works, and its screenshot shows the panel's widgets.
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Runs the game headless on one scene and judges it from outside, by its trace lines and by a
// picture it saves. The first test writes a small input script per case, plays it and counts the
// click lines in the captured output. The second plays no script; it loads the saved screenshot
// and tests the colour at chosen pixels. Both keep their files in a temporary folder that is
// removed when the checks are through.
int CountLines(const std::string& out, const std::string& needle) {
    int n = 0;
    for (auto at = out.find(needle); at != std::string::npos; at = out.find(needle, at + 1)) ++n;
    return n;
}

TEST(WidgetCheck, ScriptedTapsReachTheirWidgetsOnce) {
    struct Case {
        const char* name;
        const char* script;
        int playClicks, guiClicks;
    };
    // Script positions are fractions of the screen: 390 / 1280 = 0.3047 and 605 / 720 = 0.8403.
    // Taps 0.6 s apart must count as two clicks, taps 0.2 s apart as one.
    const Case cases[] = {
        // PLAY's centre is at (390, 605) of 1280x720; the debug window's button at (1190, 692).
        {"a tap on PLAY", "at 0.5 tap 0.3047 0.8403\n", 1, 0},
        {"two taps at a player's pace, two clicks", "at 0.5 tap 0.3047 0.8403\nat 1.1 tap 0.3047 0.8403\n", 2, 0},
        {"a double tap, one click", "at 0.5 tap 0.3047 0.8403\nat 0.7 tap 0.3047 0.8403\n", 1, 0},
        {"a drag from PLAY away", "at 0.5 drag 0.3047 0.8403 0.3047 0.5 0.3\n", 0, 0},
        {"a drag through the list", "at 0.5 drag 0.66 0.6 0.66 0.3 0.3\n", 0, 0},
        {"the debug window's button", "at 0.5 tap 0.9297 0.9611\n", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = TempDir("widgetcheck");
        // The unnamed stream is closed at the end of this statement, so the script is fully on
        // disk before the game starts.
        std::ofstream(dir / "s.txt") << c.script;
        auto run = RunGame({"--headless", "--trace", "--scene", "WidgetCheck", "--frames", "100", "--prefs",
                            (dir / "prefs").string(), "--script", (dir / "s.txt").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The closing newline in the text keeps a longer widget name that begins with PLAY from
        // being counted.
        EXPECT_EQ(CountLines(run.out, " widget click PLAY\n"), c.playClicks) << run.out;
        EXPECT_EQ(CountLines(run.out, " widget gui CONSOLE\n"), c.guiClicks);
        std::filesystem::remove_all(dir);
    }
}

TEST(WidgetCheck, TheScreenshotShowsThePanelsWidgets) {
    auto dir = TempDir("widgetshot");
    auto file = (dir / "panel.png").string();
    auto run = RunGame({"--headless", "--scene", "WidgetCheck", "--screenshot", "40:" + file, "--prefs",
                        (dir / "prefs").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testing_support::Picture shot;
    ASSERT_TRUE(testing_support::LoadPng(file, shot));
    // The probes below use fixed pixel positions, so another picture size has to stop the test
    // here.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    struct Probe {
        const char* what;
        int x, y;
        // A plain function pointer, so the lambdas given here cannot capture anything.
        bool (*looks)(const std::uint8_t*);
    };
    // The bytes are promoted to int before the sums, so p[0] + 40 cannot wrap: 250 gives 290, and
    // the check is false.
    const Probe probes[] = {
        {"the green PLAY button", 300, 600, [](const std::uint8_t* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }},
        {"the blue SHOP button", 560, 625, [](const std::uint8_t* p) { return p[2] > p[0] + 60; }},
        {"a run-time avatar's face", 750, 350, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 190; }},
        {"the slider's orange fill", 350, 500, [](const std::uint8_t* p) { return p[0] > 200 && p[2] < 120; }},
        {"the dimmed screen behind", 100, 400, [](const std::uint8_t* p) { return p[0] < 140 && p[1] < 160; }},
    };
    for (const auto& p : probes) EXPECT_TRUE(p.looks(shot.At(p.x, p.y))) << p.what;
    std::filesystem::remove_all(dir);
}

}  // namespace
