// `--timing`: what it prints on stderr, in its stated format, headless and in
// a window, and that it changes nothing else of a run.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

using testing_support::RunGame;
using testing_support::ShellQuote;
using testing_support::TempDir;

const std::regex kRenderer(R"(timing renderer (none|\S+ (accelerated|software)( vsync)?( gl .+)?))");
const std::regex kScene(R"(timing scene (\S+) frame (\d+) at (\d+\.\d) ms after exec)");
const std::regex kSecond(R"(timing second (\d+) fps (\d+\.\d) cpu-per-frame (\d+\.\d\d) ms cores (\d+\.\d\d))");
const std::regex kRun(
    R"(timing run frames (\d+) seconds (\d+\.\d\d) fps (\d+\.\d) cpu-per-frame (\d+\.\d\d) ms cores (\d+\.\d\d))");
const std::regex kLibrary(R"(timing library (\S+) for (\w+) in (\d+\.\d) ms)");
const std::regex kWindow(
    R"(timing window frames (\d+) whole (\d+) in-part (\d+) shown-again (\d+) keeps-shown (yes|no))");
const std::regex kRepainted(R"(timing repainted pixels (\d+) per-frame (\d+))");
const std::regex kRepaintCheck(R"(timing repaint-check frames (\d+) differing (\d+) pixels (\d+) largest-step (\d+))");

struct SceneLine {
    std::string name;
    int frame = 0;
    double ms = 0;
};

struct TimingLines {
    std::vector<std::string> renderers, seconds, runs, libraries, windows, repainted, checks, odd;
    std::vector<SceneLine> scenes;
};

/// Sorts every "timing " line of stderr by its kind; one that fits no
/// format goes to `odd`.
TimingLines Read(const std::string& err) {
    TimingLines t;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("timing ", 0) != 0) continue;
        std::smatch m;
        if (std::regex_match(line, kRenderer)) t.renderers.push_back(line);
        else if (std::regex_match(line, kSecond)) t.seconds.push_back(line);
        else if (std::regex_match(line, kRun)) t.runs.push_back(line);
        else if (std::regex_match(line, kLibrary)) t.libraries.push_back(line);
        else if (std::regex_match(line, kWindow)) t.windows.push_back(line);
        else if (std::regex_match(line, kRepainted)) t.repainted.push_back(line);
        else if (std::regex_match(line, kRepaintCheck)) t.checks.push_back(line);
        else if (std::regex_match(line, m, kScene)) t.scenes.push_back({m[1], std::stoi(m[2]), std::stod(m[3])});
        else t.odd.push_back(line);
    }
    return t;
}

// Headless: no renderer, a line for the first frame of each scene in the
// order the trace loads them, with times that only grow, the run's totals
// and the libraries loaded on first use; the trace and the store are the
// same as without the flag.
TEST(Timing, HeadlessPrintsEachScenesFirstFrameAndTheRunAndChangesNothingElse) {
    auto dir = TempDir("timing");
    std::string out[2], store[2], err;
    for (int timed = 0; timed < 2; ++timed) {
        auto prefs = (dir / ("p" + std::to_string(timed))).string();
        // The boot scene, the splash and the tap screen, 35 frames in.
        std::vector<std::string> args = {"--headless", "--trace", "--prefs", prefs, "--pref-int", "tutorRace=1",
                                         "--clock", "2026-06-01T12:00:00", "--frames", "40"};
        if (timed) args.push_back("--timing");
        auto run = RunGame(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        out[timed] = run.out;
        store[timed] = RunGame({"--headless", "--prefs", prefs, "--print-prefs"}).out;
        if (timed) err = run.err;
        else EXPECT_EQ(run.err.find("timing "), std::string::npos) << "only asked for";
    }
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(store[0], store[1]);

    auto t = Read(err);
    EXPECT_TRUE(t.odd.empty()) << t.odd.front();
    ASSERT_EQ(t.renderers.size(), 1u);
    EXPECT_EQ(t.renderers[0], "timing renderer none");
    EXPECT_TRUE(t.seconds.empty()) << "seconds are a window's";
    EXPECT_TRUE(t.windows.empty()) << "frames shown are a window's";
    EXPECT_TRUE(t.repainted.empty()) << "so are the pixels repainted";
    ASSERT_EQ(t.runs.size(), 1u);
    std::smatch totals;
    ASSERT_TRUE(std::regex_match(t.runs[0], totals, kRun));
    EXPECT_EQ(totals[1], "40");

    // The scenes the trace loads singly, in order, each timed at its first
    // frame: the frame after the one its load began in (a scene replaced in
    // that same frame has none).
    std::vector<SceneLine> loaded;
    std::istringstream trace(out[1]);
    for (std::string line; std::getline(trace, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, std::regex(R"(trace (\d+) scene (\S+) single)"))) continue;
        const int first = std::stoi(m[1]) + 1;
        if (!loaded.empty() && loaded.back().frame == first) loaded.pop_back();
        if (first <= 40) loaded.push_back({m[2], first, 0});
    }
    ASSERT_GE(loaded.size(), 3u) << out[1];
    ASSERT_EQ(t.scenes.size(), loaded.size()) << err;
    double last = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(t.scenes[i].name, loaded[i].name);
        EXPECT_EQ(t.scenes[i].frame, loaded[i].frame) << loaded[i].name;
        EXPECT_GE(t.scenes[i].ms, last);
        last = t.scenes[i].ms;
    }
    EXPECT_EQ(t.scenes[0].frame, 1) << "the first scene's first frame is the run's first";
    EXPECT_EQ(t.scenes.back().name, "MainPreloader") << err;
    // A headless run opens no window, sound device, font or network
    // library: of those loaded on first use, only the sound files' decoder.
    for (auto& line : t.libraries) EXPECT_NE(line.find(" libsndfile.so"), std::string::npos) << line;
    std::filesystem::remove_all(dir);
}

// In a window: the renderer SDL chose, a line each second, the totals.
// Six seconds: on a loaded machine under the sanitizers the first frame alone
// can take more than two, and at least two whole seconds must follow it.
TEST(Timing, AWindowPrintsItsRendererAndEverySecond) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = TempDir("timingwindow");
    std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                      "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x800x24' " +
                      ShellQuote(GRUMBOLD_BINARY) + " --timing --seconds 6 --scene RenderCheck --prefs " +
                      ShellQuote((dir / "p").string()) + " 2>" + ShellQuote((dir / "err").string()) +
                      " </dev/null >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto err = testing_support::ReadFile(dir / "err");
    ASSERT_EQ(err.find("running headless"), std::string::npos) << "it had a window: " << err;
    auto t = Read(err);
    EXPECT_TRUE(t.odd.empty()) << t.odd.front();
    ASSERT_EQ(t.renderers.size(), 1u) << err;
    EXPECT_NE(t.renderers[0], "timing renderer none");
    EXPECT_GE(t.seconds.size(), 2u) << err;
    for (std::size_t i = 0; i < t.seconds.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(t.seconds[i], m, kSecond));
        EXPECT_EQ(std::stoul(m[1]), i + 1);
        EXPECT_GT(std::stod(m[2]), 0.0) << t.seconds[i];
    }
    ASSERT_EQ(t.runs.size(), 1u);
    ASSERT_GE(t.scenes.size(), 1u);
    EXPECT_EQ(t.scenes[0].name, "RenderCheck");
    // The frames, each counted once by how it was shown.
    ASSERT_EQ(t.windows.size(), 1u) << err;
    std::smatch run, window;
    ASSERT_TRUE(std::regex_match(t.runs[0], run, kRun));
    ASSERT_TRUE(std::regex_match(t.windows[0], window, kWindow));
    EXPECT_EQ(window[1], run[1]);
    EXPECT_EQ(std::stol(window[2]) + std::stol(window[3]) + std::stol(window[4]), std::stol(window[1])) << t.windows[0];
    EXPECT_GE(std::stol(window[2]), 1) << "the first frame is drawn whole";
    // The pixels drawn again: every one of each frame drawn whole (a window
    // of 1280x720 on that display), fewer for those drawn in part.
    ASSERT_EQ(t.repainted.size(), 1u) << err;
    std::smatch pixels;
    ASSERT_TRUE(std::regex_match(t.repainted[0], pixels, kRepainted));
    const long long screen = 1280LL * 720, frames = std::stoll(window[1]);
    EXPECT_GE(std::stoll(pixels[1]), std::stoll(window[2]) * screen) << t.repainted[0];
    EXPECT_LE(std::stoll(pixels[1]), (frames - std::stoll(window[4])) * screen) << t.repainted[0];
    EXPECT_EQ(std::stoll(pixels[2]), std::stoll(pixels[1]) / frames);
    EXPECT_TRUE(t.checks.empty()) << "the repaint check is only asked for";
    std::filesystem::remove_all(dir);
}

}  // namespace
