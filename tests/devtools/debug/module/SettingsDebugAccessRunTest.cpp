// The settings window's hidden way into the debug module, in the real game
// headless: the credits page tapped the configured number of times switches
// the module on, and the swipe of three fingers then opens its bar; one tap
// fewer leaves the module asleep.
#include "menus/settings/SettingsInspector.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace testing_support;

// 1280x720 (README, "The settings window" and "The debug module").
std::string Script(int taps) {
    std::string s = "at 1.5 tap 0.956 0.067\nat 2.0 tap 0.727 0.535\n";
    for (int i = 0; i < taps; ++i) s += "at " + std::to_string(2.6 + 0.2 * i) + " tap 0.5 0.424\n";
    const char* swipe =
        "at 5.0 down 0.4 0.2 1\nat 5.0 down 0.5 0.2 2\nat 5.0 down 0.6 0.2 3\n"
        "at 5.1 move 0.4 0.35 1\nat 5.1 move 0.5 0.35 2\nat 5.1 move 0.6 0.35 3\n"
        "at 5.2 move 0.4 0.5 1\nat 5.2 move 0.5 0.5 2\nat 5.2 move 0.6 0.5 3\n"
        "at 5.3 up 1\nat 5.3 up 2\nat 5.3 up 3\n";
    return s + swipe;
}

TEST(SettingsDebugAccess, TheCreditsTapsSwitchTheModuleOnAndTheSwipeOpensItsBar) {
    struct Case {
        int taps;
        bool bar;
    };
    for (const Case c : {Case{SettingsInspector::kCheatTaps, true}, Case{SettingsInspector::kCheatTaps - 1, false}}) {
        SCOPED_TRACE(c.taps);
        const auto dir = TempDir("settings-debug");
        std::ofstream(dir / "script.txt") << Script(c.taps);
        const auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--trace", "--pref-int",
                                  "tutorRace=1", "--pref-int", "tutorShop=1", "--scene", "Levels", "--script",
                                  (dir / "script.txt").string(), "--seconds", "6"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ev = Events(run.out);
        ASSERT_GT(FrameOf(ev, "window CreditsPanel open"), 0);
        // The last tap closes the page and the window, before the swipe at 5 s.
        const long closed = FrameOf(ev, "window SettingsView close");
        EXPECT_EQ(closed > 0 && closed < 5 * 60, c.bar);
        EXPECT_EQ(FrameOf(ev, "window DebugBar open") > 0, c.bar);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
