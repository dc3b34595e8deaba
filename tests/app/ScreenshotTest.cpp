// Screenshots from the real binary: the golden picture of "RenderCheck", the
// flag's refusals, a frame the run never reaches, and the window under Xvfb.
#include "tests/support/BuildPaths.h"
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

TEST(Screenshot, RenderCheckMatchesTheGoldenPicture) {
    auto dir = TempDir("shot");
    auto file = (dir / "out.png").string();
    auto run = RunGame({"--headless", "--scene", "RenderCheck", "--size", "640x360", "--screenshot", "30:" + file,
                        "--prefs", (dir / "prefs").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testing_support::Picture got, want;
    ASSERT_TRUE(testing_support::LoadPng(file, got)) << "no picture written";
    ASSERT_TRUE(testing_support::LoadPng(std::string(GRUMBOLD_FIXTURES) + "/render/RenderCheck.png", want));
    ASSERT_EQ(got.width, 640);
    ASSERT_EQ(got.height, 360);
    // Small differences (another font hinting, rounding) pass; a missing
    // sprite, layer or effect does not.
    EXPECT_LT(testing_support::DifferingShare(got, want, 24), 0.005);
    std::filesystem::remove_all(dir);
}

TEST(Screenshot, SeveralFramesAreWrittenAndTheRunEndsWithTheLast) {
    auto dir = TempDir("shots");
    auto a = (dir / "a.png").string(), b = (dir / "b.png").string();
    auto run = RunGame({"--headless", "--scene", "RenderCheck", "--size", "320x180", "--screenshot", "1:" + a,
                        "--screenshot", "5:" + b, "--prefs", (dir / "prefs").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testing_support::Picture pa, pb;
    EXPECT_TRUE(testing_support::LoadPng(a, pa));
    EXPECT_TRUE(testing_support::LoadPng(b, pb));
    EXPECT_EQ(pb.width, 320);
    std::filesystem::remove_all(dir);
}

TEST(Screenshot, AFrameTheRunNeverReachesIsAFailure) {
    auto dir = TempDir("late");
    auto file = (dir / "never.png").string();
    auto run = RunGame({"--headless", "--frames", "3", "--screenshot", "10:" + file, "--prefs", (dir / "p").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("not written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::remove_all(dir);
}

TEST(Screenshot, BadFlagValuesAreRefused) {
    for (const char* bad : {"30", "x:out.png", "0:out.png", "-2:out.png", "30:"}) {
        SCOPED_TRACE(bad);
        auto run = RunGame({"--headless", "--frames", "1", "--screenshot", bad});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
    }
}

TEST(Window, OpensRunsAndExitsUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = TempDir("xvfb");
    auto err = dir / "err.txt";
    // With a display SDL loads the system's X11, GL and D-Bus libraries and
    // unloads them at quit; LeakSanitizer then sees their leaks in "unknown
    // modules" that no suppression can name. Leaks are checked in the
    // headless runs of the same game code instead.
    std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                      "env -u SDL_VIDEODRIVER xvfb-run -a " + testing_support::ShellQuote(GRUMBOLD_BINARY) +
                      " --seconds 3 --scene RenderCheck --prefs " + testing_support::ShellQuote((dir / "p").string()) +
                      " 2>" + testing_support::ShellQuote(err.string()) + " </dev/null >/dev/null";
    int status = std::system(cmd.c_str());
    std::string log = testing_support::ReadFile(err);
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    // It really had a window: the headless fallback says so when it happens.
    EXPECT_EQ(log.find("running headless"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

}  // namespace
