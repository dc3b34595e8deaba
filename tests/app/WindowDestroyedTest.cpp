// The game's window destroyed by another client of the display: the game
// ends as after a close, its store saved, with exit code 0.
#include <gtest/gtest.h>

// Last: it brings Xlib, whose macros would clash with the headers above.
#include "tests/support/VirtualDisplay.h"

namespace {

using testing_support::ReadFile;
using testing_support::ShellQuote;

TEST(Window, AWindowDestroyedFromOutsideEndsLikeAClose) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* scene : {"EngineCheck", "Locations"}) {
        SCOPED_TRACE(scene);
        testing_support::VirtualDisplay display("destroyed");
        ASSERT_TRUE(display.started());
        const auto dir = display.dir();
        const std::string q = ShellQuote(dir.string());
        // Run here (not through StartGame) to keep the exit code; the limit
        // ends a game that would not notice. Leak checks stay with the
        // headless runs: display libraries leave reports no suppression names.
        std::system(("(ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                     "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=" + display.name() + " " +
                     ShellQuote(GRUMBOLD_BINARY) + " --seconds 30 --trace --scene " + scene + " --prefs " + q +
                     "/prefs --pref-int SeededBeforeTheEnd=5 >" + q + "/out 2>" + q + "/err; echo $? >" + q +
                     "/rc) & echo $! >" + q + "/game")
                        .c_str());
        const Window w = display.GameWindow();
        ASSERT_NE(w, 0ul) << display.Err();
        display.DestroyWindow(w);
        display.WaitForGame();
        const std::string err = display.Err();
        EXPECT_EQ(ReadFile(dir / "rc"), "0\n") << err;
        EXPECT_NE(err.find("the window was destroyed from outside"), std::string::npos) << err;
        EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
        EXPECT_NE(display.Out().find(" flush\n"), std::string::npos);
        EXPECT_NE(ReadFile(dir / "prefs" / "prefs.json").find("SeededBeforeTheEnd"), std::string::npos);
    }
}

}  // namespace
