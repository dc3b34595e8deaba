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

// How a lost display ends the run: as any other end, by whether the
// session's progress could be saved.
struct LostDisplayCase {
    const char* name;
    const char* fileLimit;  ///< the game's `ulimit -f`, in KiB
    const char* lostAtLine;  ///< the server is killed when the game's trace prints this
    const char* rc;
};

const LostDisplayCase kLostDisplayCases[] = {
    // The first screen is up and its frames run.
    {"a writable store", "unlimited", " scene EngineCheckExtra additive", "0\n"},
    // No file can grow: every save fails, the last one too.
    {"a store that cannot be written", "0", " scene EngineCheckExtra additive", "1\n"},
    // The window is up and the first screen only starts to load.
    {"the display lost as soon as the window shows", "unlimited", " scene EngineCheck single", "0\n"},
};

TEST(Window, ALostDisplaySavesTheStoreAndEndsByWhetherThatWorked) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    for (const auto& c : kLostDisplayCases) {
        SCOPED_TRACE(c.name);
        auto dir = TempDir("lostdisplay");
        // Xvfb picks a free display and says which once it takes clients; the
        // game runs on it, and the server is killed under it when the game's
        // trace (written line by line in a window) says it got so far. Nothing
        // waits for a time: each step waits for the one before it. The game's
        // output goes through pipes, which a file-size limit leaves alone.
        std::ofstream(dir / "run.sh") << R"sh(d="$1"; limit="$2"; line="$3"; shift 3
mkfifo "$d/display.pipe" "$d/out.pipe" "$d/err.pipe"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$d/display.pipe" >/dev/null 2>&1 &
server=$!
# Empty when the server ends before it takes clients.
read -r display <"$d/display.pipe" || true
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
cat "$d/err.pipe" >"$d/err" & errcat=$!
(ulimit -f "$limit"; exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=":$display" "$@" \
  >"$d/out.pipe" 2>"$d/err.pipe") &
game=$!
exec 4<"$d/out.pipe"
while IFS= read -r text <&4; do
  printf '%s\n' "$text" >>"$d/out"
  case "$text" in *"$line") break ;; esac
done
kill $server
cat <&4 >>"$d/out"
wait $game
echo $? >"$d/rc"
wait $errcat
)sh";
        std::string cmd = "bash " + ShellQuote((dir / "run.sh").string()) + " " + ShellQuote(dir.string()) + " " +
                          c.fileLimit + " " + ShellQuote(c.lostAtLine) + " " + ShellQuote(GRUMBOLD_BINARY) +
                          " --seconds 60 --trace --scene EngineCheck --prefs " + ShellQuote((dir / "prefs").string()) +
                          " --pref-int SeededBeforeTheLoss=5";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        auto err = testing_support::ReadFile(dir / "err");
        auto out = testing_support::ReadFile(dir / "out");
        EXPECT_EQ(testing_support::ReadFile(dir / "rc"), c.rc) << err;
        EXPECT_EQ(err.find("running headless"), std::string::npos) << "it had a window: " << err;
        EXPECT_NE(err.find("the display connection was lost: the store is saved and the game ends"),
                  std::string::npos)
            << err;
        EXPECT_NE(out.find(" flush\n"), std::string::npos) << out;
        const bool saved = std::string(c.rc) == "0\n";
        EXPECT_EQ(testing_support::ReadFile(dir / "prefs" / "prefs.json").find("SeededBeforeTheLoss") !=
                      std::string::npos,
                  saved);
        EXPECT_EQ(err.find("the progress of this session could not be saved") != std::string::npos, !saved) << err;
        std::filesystem::remove_all(dir);
    }
}

// A window run tells its reader only warnings and errors: no information
// lines, no sound library's own chatter while it looks for a device.
TEST(Window, AWindowRunPrintsNoInformationNoise) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = TempDir("quiet");
    auto err = dir / "err";
    // The sound library looking for its server makes its runtime folder
    // there, else in the temporary folder, where nothing removes it.
    const auto runtime = dir / "run";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    for (const char* verbose : {"", " --verbose"}) {
        // Leak checks stay with the headless runs: display libraries that SDL
        // unloads at quit leave reports no suppression can name.
        std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                          "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER XDG_RUNTIME_DIR=" + ShellQuote(runtime.string()) +
                          " xvfb-run -a " + ShellQuote(GRUMBOLD_BINARY) +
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
