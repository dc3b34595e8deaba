// The start-up chain as a player's first and later runs unfold: boot scene,
// splash, tap-to-continue, and where the tap leads.
#include "tests/support/Png.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Splits the output at newlines and keeps blank lines; a newline at the very end adds no empty
// entry. The tests use positions in this list as the order of events.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// The index of the first line at or after `from` that ends with `tail`
/// (after "trace FRAME "), or -1.
int Find(const std::vector<std::string>& lines, const std::string& tail, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        // "trace " takes 6 characters, so the search starts at the frame number and stops at the
        // space behind it. In "trace 240 input tap 0.5 0.5" that is position 9, and the text from
        // 10 on must equal `tail` as a whole, not just contain it.
        auto pos = lines[i].find(' ', 6);
        if (pos != std::string::npos && lines[i].substr(pos + 1) == tail) return i;
    }
    return -1;
}

// Reads the frame number out of a trace line: in "trace 35 scene ..." the next space is at 8, so
// two characters from 6 give 35. std::stoi throws if no number stands there, so pass only lines
// that Find has matched.
int FrameOf(const std::string& line) { return std::stoi(line.substr(6, line.find(' ', 6) - 6)); }

// GoogleTest builds a new fixture for each test, so TempDir is called anew for each. Run plays one
// tap at 4.0 s in an 8 s run under a fixed clock, which keeps the result independent of today's
// date, and returns the trace for Find.
struct StartupChain : ::testing::Test {
    std::filesystem::path dir = TempDir("startup");
    std::vector<std::string> Run(std::vector<std::string> extra = {}) {
        std::ofstream(dir / "tap.txt") << "at 4.0 tap 0.5 0.5\n";
        std::vector<std::string> args = {"--headless", "--prefs", (dir / "prefs").string(), "--clock",
                                         "2026-03-01T10:00:00", "--trace", "--script", (dir / "tap.txt").string(),
                                         "--seconds", "8"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto run = RunGame(args);
        // This has to be EXPECT: an ASSERT macro returns without a value, which does not compile
        // in a function that returns the lines.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Lines(run.out);
    }
};

TEST_F(StartupChain, FirstRunGoesFromTheTapToTheIntroComic) {
    auto lines = Run();
    // Each search starts at the line the previous one found, so the indices prove the order of the
    // events as well as their presence.
    int boot = Find(lines, "scene PreSplash single");
    int splash = Find(lines, "scene Splash single", boot);
    int tapScreen = Find(lines, "scene MainPreloader single", splash);
    int state = Find(lines, "state None -> MainPreloader", tapScreen);
    int tap = Find(lines, "input tap 0.5 0.5", state);
    int comix = Find(lines, "scene Comix single", tap);
    // The indices must be checked with ASSERT before they are used below, since -1 is no valid
    // position in the list.
    ASSERT_GE(boot, 0);
    ASSERT_GE(splash, 0);
    ASSERT_GE(tapScreen, 0);
    ASSERT_GE(state, 0);
    ASSERT_GE(tap, 0);
    ASSERT_GE(comix, 0);
    EXPECT_EQ(FrameOf(lines[boot]), 0);
    EXPECT_EQ(FrameOf(lines[splash]), 5) << "the fifth frame after the boot scene's start-up began";
    EXPECT_EQ(FrameOf(lines[tapScreen]) - FrameOf(lines[splash]), 30) << "half a second of fading";
    EXPECT_EQ(Find(lines, "sound car_gas"), -1) << "a new profile hears no engine start";
    for (const auto& line : lines)
        EXPECT_EQ(line.find(" log warning "), std::string::npos) << "a first start has nothing to warn of: " << line;
    EXPECT_EQ(Find(lines, "scene Preloader single"), -1) << "the comic opens without the transit scene";
    EXPECT_GE(Find(lines, "music preloader_tap_to_continue", tapScreen), 0);
}

TEST_F(StartupChain, LaterRunGoesFromTheTapTowardsTheLocations) {
    auto lines = Run({"--pref-int", "tutorRace=1"});
    int tap = Find(lines, "input tap 0.5 0.5");
    ASSERT_GE(tap, 0);
    // Both searches start at the tap and not at each other, so the comparison below really tests
    // that the engine sound comes no later than the request.
    int gas = Find(lines, "sound car_gas", tap);
    int request = Find(lines, "analytics Scene Locations 1", tap);
    ASSERT_GE(gas, 0);
    ASSERT_GE(request, 0);
    EXPECT_LE(gas, request);
    // The fade takes 100 frames from the tap.
    EXPECT_NEAR(FrameOf(lines[request]) - FrameOf(lines[tap]), 100, 3);
}

// The second tap comes 0.2 s, or 12 frames, after the first and so falls well inside the 100-frame
// fade. A second fade started by it would end near frame 352, long before the run stops at 480,
// and its request would show in the trace.
TEST_F(StartupChain, TwoTapsStartOneFade) {
    std::ofstream(dir / "taps.txt") << "at 4.0 tap 0.5 0.5\nat 4.2 tap 0.4 0.4\n";
    auto run = RunGame({"--headless", "--prefs", (dir / "p2").string(), "--trace", "--script",
                        (dir / "taps.txt").string(), "--seconds", "8", "--pref-int", "tutorRace=1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = Lines(run.out);
    int first = Find(lines, "analytics Scene Locations 1");
    ASSERT_GE(first, 0);
    // Starting one line further on keeps the first request from being found again.
    EXPECT_EQ(Find(lines, "analytics Scene Locations 1", first + 1), -1);
}

// The tap on a new profile's tap screen opens the comic's first page.
TEST_F(StartupChain, ANewProfilesTapOpensTheComic) {
    auto before = (dir / "before.png").string(), after = (dir / "after.png").string();
    // The tap at 4.0 s falls at about frame 240, so frame 230 still shows the tap screen, while
    // 470 lies after the fade and just before the run's end at 480.
    auto lines = Run({"--pref-int", "tutorRace=0", "--size", "320x180", "--screenshot", "230:" + before,
                      "--screenshot", "470:" + after});
    int tap = Find(lines, "input tap 0.5 0.5");
    ASSERT_GE(tap, 0);
    EXPECT_GE(Find(lines, "music music_interface", tap), 0);
    for (const auto& l : lines) EXPECT_EQ(l.find("not in this build"), std::string::npos) << l;
    testing_support::Picture a, b;
    ASSERT_TRUE(testing_support::LoadPng(before, a));
    ASSERT_TRUE(testing_support::LoadPng(after, b));
    EXPECT_GT(testing_support::DifferingShare(a, b, 40), 0.5) << "the comic's page, not the tap screen";
}

// A returning player: the tap leads through the transit scene to the
// location screen, and a tap on the first location to its level gallery.
TEST_F(StartupChain, AReturningPlayerReachesTheLocationsAndTheFirstLocationsGallery) {
    // The first tap's fade is over at about 5.7 s, so the tap at 7.5 s meets the location screen.
    // The run's last two seconds leave time for the second transit and the gallery.
    std::ofstream(dir / "road.txt") << "at 4.0 tap 0.5 0.5\nat 7.5 tap 0.11 0.5\n";
    auto run = RunGame({"--headless", "--prefs", (dir / "road").string(), "--clock", "2026-03-01T10:00:00",
                        "--trace", "--script", (dir / "road.txt").string(), "--seconds", "9.5", "--pref-int",
                        "tutorRace=1", "--pref-int", "tutorShop=1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = Lines(run.out);
    int tap = Find(lines, "input tap 0.5 0.5");
    int transit = Find(lines, "scene Preloader single", tap);
    int locations = Find(lines, "scene Locations single", transit);
    int menu = Find(lines, "state MainPreloader -> Menu", locations);
    int card = Find(lines, "input tap 0.11 0.5", menu);
    int push = Find(lines, "sound btn_push", card);
    // The same line was already matched for the first transit; searching from the button's sound
    // makes this one the second passage.
    int transit2 = Find(lines, "scene Preloader single", push);
    int levels = Find(lines, "scene Levels single", transit2);
    // The map and the state change are both searched from the Levels scene, so their order between
    // themselves is left open.
    int map = Find(lines, "scene LevelsViewCanvas additive", levels);
    int state = Find(lines, "state Menu -> Levels", levels);
    for (int at : {tap, transit, locations, menu, card, push, transit2, levels, map, state}) EXPECT_GE(at, 0);
    EXPECT_EQ(Find(lines, "log warning the tap leads to \"Locations\", which is not in this build: the tap screen stays"),
              -1);
    EXPECT_EQ(Find(lines, "sound access_denied"), -1);
}

}  // namespace
