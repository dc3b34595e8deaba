// The debug module in the real game, headless: once it is opened (as the
// settings screen's hidden taps open it; here the check scene), a swipe of
// three fingers shows the bar, whose buttons open the frame-rate window,
// the console and the custom action's dialogs, and a swipe up closes it; in
// a game where nothing opened the module the same swipe shows nothing.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Three fingers from a fifth of the way down to halfway, lifted; then the
// bar's taps, 1280x720 positions (README, "The debug module").
const char* kSwipeDown =
    "at 0.5 down 0.4 0.2 1\nat 0.5 down 0.5 0.2 2\nat 0.5 down 0.6 0.2 3\n"
    "at 0.6 move 0.4 0.35 1\nat 0.6 move 0.5 0.35 2\nat 0.6 move 0.6 0.35 3\n"
    "at 0.7 move 0.4 0.5 1\nat 0.7 move 0.5 0.5 2\nat 0.7 move 0.6 0.5 3\n"
    "at 0.8 up 1\nat 0.8 up 2\nat 0.8 up 3\n";
const char* kSwipeUp =
    "at 4.0 down 0.4 0.7 1\nat 4.0 down 0.5 0.7 2\nat 4.0 down 0.6 0.7 3\n"
    "at 4.1 move 0.4 0.5 1\nat 4.1 move 0.5 0.5 2\nat 4.1 move 0.6 0.5 3\n"
    "at 4.2 move 0.4 0.3 1\nat 4.2 move 0.5 0.3 2\nat 4.2 move 0.6 0.3 3\n"
    "at 4.3 up 1\nat 4.3 up 2\nat 4.3 up 3\n";

std::vector<std::string> WindowLines(const std::string& out) {
    std::vector<std::string> lines;
    for (const auto& t : testing_support::TraceLines(out))
        if (t.kind == "window") lines.push_back(t.details);
    return lines;
}

std::string Script(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/script.txt";
    std::ofstream(path) << text;
    return path;
}

TEST(DebugModuleRun, ASwipeOpensTheBarWhoseButtonsOpenTheToolsAndASwipeUpClosesIt) {
    const auto dir = TempDir("debug-run");
    const std::string taps =
        "at 1.2 tap 0.331 0.03\n"   // FPS
        "at 1.5 tap 0.497 0.03\n"   // CONSOLE
        "at 1.8 tap 0.663 0.03\n"   // CUSTOM: the check scene's dialog
        "at 2.2 tap 0.655 0.574\n"  // its "Next dialog": the second one, once this has closed
        "at 2.6 tap 0.5 0.574\n"    // the second one's "OK"
        "at 3.0 tap 0.497 0.03\n";  // CONSOLE again: hidden
    auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--scene", "DebugCheck", "--trace",
                        "--script", Script(dir.string(), std::string(kSwipeDown) + taps + kSwipeUp), "--seconds",
                        "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(WindowLines(run.out), (std::vector<std::string>{
                                        "DebugBar open", "HUDFPS open", "DebugConsole open", "DebugDialog_1 open",
                                        "DebugDialog_1 close", "DebugDialog_2 open", "DebugDialog_2 close",
                                        "DebugConsole close", "DebugBar close"}));
    std::filesystem::remove_all(dir);
}

TEST(DebugModuleRun, OnAPortraitScreenTheBarsCustomButtonIsWhereTheReadmeSays) {
    const auto dir = TempDir("debug-portrait");
    auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--size", "720x1280", "--scene",
                        "DebugCheck", "--trace", "--script",
                        Script(dir.string(), std::string(kSwipeDown) + "at 1.5 tap 0.667 0.03\n"), "--seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(WindowLines(run.out), (std::vector<std::string>{"DebugBar open", "DebugDialog_1 open"}));
    std::filesystem::remove_all(dir);
}

TEST(DebugModuleRun, UntilSomethingOpensTheModuleTheSwipeShowsNothing) {
    const auto dir = TempDir("debug-dormant");
    auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--scene", "WidgetCheck", "--trace",
                        "--script", Script(dir.string(), kSwipeDown), "--seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& line : WindowLines(run.out)) EXPECT_EQ(line.rfind("DebugBar", 0), std::string::npos) << line;
    std::filesystem::remove_all(dir);
}

}  // namespace
