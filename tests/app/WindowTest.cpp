// The game in a real window under a virtual display it does not own: when
// the display goes away the store is saved and the game ends cleanly.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using testing_support::ShellQuote;
using testing_support::TempDir;

TEST(Window, ALostDisplaySavesTheStoreAndExitsCleanly) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    auto dir = TempDir("lostdisplay");
    // Xvfb picks a free display and says which; the game runs on it until the
    // server is killed under it.
    std::ofstream(dir / "run.sh") << R"sh(d="$1"; shift
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$d/display" >/dev/null 2>&1 &
server=$!
for i in $(seq 100); do [ -s "$d/display" ] && break; sleep 0.1; done
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=":$(cat "$d/display")" "$@" >"$d/out" 2>"$d/err" &
game=$!
for i in $(seq 100); do
  DISPLAY=":$(cat "$d/display")" xwininfo -root -children 2>/dev/null | grep -q Grumbold && break; sleep 0.1
done
sleep 0.5
kill $server
wait $game
echo $? >"$d/rc"
)sh";
    std::string cmd = "bash " + ShellQuote((dir / "run.sh").string()) + " " + ShellQuote(dir.string()) + " " +
                      ShellQuote(GRUMBOLD_BINARY) + " --seconds 60 --trace --scene EngineCheck --prefs " +
                      ShellQuote((dir / "prefs").string()) + " --pref-int SeededBeforeTheLoss=5";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto err = testing_support::ReadFile(dir / "err");
    auto out = testing_support::ReadFile(dir / "out");
    EXPECT_EQ(testing_support::ReadFile(dir / "rc"), "0\n") << err;
    EXPECT_EQ(err.find("running headless"), std::string::npos) << "it had a window: " << err;
    EXPECT_NE(err.find("the display connection was lost: the store is saved and the game ends"), std::string::npos)
        << err;
    EXPECT_NE(out.find(" flush\n"), std::string::npos) << out;
    EXPECT_NE(testing_support::ReadFile(dir / "prefs" / "prefs.json").find("SeededBeforeTheLoss"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A window run tells its reader only warnings and errors: no information
// lines, no sound library's own chatter while it looks for a device.
TEST(Window, AWindowRunPrintsNoInformationNoise) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = TempDir("quiet");
    auto err = dir / "err";
    for (const char* verbose : {"", " --verbose"}) {
        // Leak checks stay with the headless runs: display libraries that SDL
        // unloads at quit leave reports no suppression can name.
        std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                          "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER xvfb-run -a " + ShellQuote(GRUMBOLD_BINARY) +
                          " --seconds 2 --scene RenderCheck --prefs " + ShellQuote((dir / "p").string()) + verbose +
                          " 2>" + ShellQuote(err.string()) + " </dev/null >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        auto log = testing_support::ReadFile(err);
        if (*verbose) {
            EXPECT_NE(log.find("[info] "), std::string::npos) << "--verbose shows the information lines";
            continue;
        }
        EXPECT_EQ(log.find("[info] "), std::string::npos) << log;
        EXPECT_EQ(log.find("ALSA lib "), std::string::npos) << log;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
