// A new player's whole road, with taps and keys only: the tap screen, the
// comic, race 1-1 with its three lessons, the result, "NEXT" to the screen
// after it (the garage, with the shop tutorial played through), a second
// race from there, its result, and "NEXT" back to the gallery.
// Headless as one script, and the same in a real window under a virtual
// display. A screen the build does not have yet changes nothing in the store.
#include "tests/support/Road.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// Last: it brings Xlib, whose macros would clash with the headers above.
#include "tests/support/VirtualDisplay.h"

namespace {

using testing_support::Event;
using testing_support::RoadStep;
using testing_support::RunGame;
using testing_support::ShellQuote;
using testing_support::TempDir;

// Points on a landscape screen, as fractions: the result window's "NEXT",
// the garage's armor buy button (the shop tutorial's lifted row lies over
// it), the garage's Levels (in Play's place after a result; the tutorial's
// race button over it), level 1-2 on the map as it opens after the first
// race, the briefing's start.
constexpr const char* kNext = "tap 0.609 0.769";
constexpr const char* kArmorBuy = "tap 0.944 0.385";
constexpr const char* kGarageLevels = "tap 0.752 0.889";
constexpr const char* kLevel2 = "tap 0.304 0.685";
constexpr const char* kStart = "tap 0.68 0.84";

// The screen "NEXT" leads to while the shop tutorial is not done: the garage.
constexpr const char* kAfterNext = "scene ShopNew 2 single";

const std::vector<RoadStep> kRoad = {
    {"the tap screen", "scene MainPreloader single", {{3.5, "tap 0.5 0.5"}}},
    {"the comic's four pages", "scene Comix single",
     {{1.3, "tap 0.5 0.5"}, {2.3, "tap 0.5 0.5"}, {3.3, "tap 0.5 0.5"}, {4.3, "tap 0.5 0.5"}}},
    {"the balance lesson", "tutorial balance show", {{0.5, "key down Right"}, {0.6, "key up Right"}}},
    {"the nitro lesson", "tutorial nitro show", {{0.5, "key down Left Shift"}, {0.6, "key up Left Shift"}}},
    {"the rocket lesson", "tutorial rocket show", {{0.5, "key down Space"}, {0.6, "key up Space"}}},
    {"the first result", "result ", {{5, kNext}}},
    // The first visit, with the coins of the first win, plays the shop tutorial through.
    {"the garage after NEXT", kAfterNext, {{2, kArmorBuy}, {3.5, kGarageLevels}}},
    {"the gallery", "scene Levels single", {{2, kLevel2}}},
    {"the briefing of 1-2", "window Briefing open", {{1.5, kStart}}},
    {"the second result", "result ", {{5, kNext}}},
    // The shop tutorial done, NEXT leads to the gallery.
    {"back in the gallery", "scene Levels single", {}},
};
constexpr double kRoadSeconds = 330;

int Find(const std::vector<Event>& events, const std::string& head, int from) {
    for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i)
        if (events[i].text.rfind(head, 0) == 0) return i;
    return -1;
}

/// The road's script, played once per test program (every run repeats it).
const testing_support::RoadRun& Road() {
    static const testing_support::RoadRun road = [] {
        auto dir = TempDir("whole-road");
        return testing_support::PlayRoad(kRoad, dir, {"--clock", "2026-03-01T10:00:00"}, kRoadSeconds);
    }();
    return road;
}

/// Checks the road's trace, from the tap screen to the gallery after the second race.
void ExpectTheWholeRoad(const std::vector<Event>& events) {
    const auto steps = testing_support::StepLines(kRoad, events);
    for (std::size_t i = 0; i < kRoad.size(); ++i) ASSERT_GE(steps[i], 0) << "the road broke at " << kRoad[i].what;
    const int race1 = Find(events, "scene 1_1 single", steps[1]);
    ASSERT_GE(race1, 0);
    for (const char* lesson : {"balance", "nitro", "rocket"})
        EXPECT_GE(Find(events, std::string("tutorial ") + lesson + " hide", race1), 0) << lesson;
    const int outcome1 = Find(events, "outcome pack=1 level=1 ", race1);
    ASSERT_GE(outcome1, 0);
    EXPECT_LT(outcome1, steps[5]);
    // NEXT (a script's tap, a window's press) leads on at once to a screen
    // there is, through the transit scene.
    const int next = Find(events, "input ", steps[5]);
    ASSERT_GE(next, 0);
    const int transit = Find(events, "scene Preloader single", next);
    ASSERT_GE(transit, 0);
    EXPECT_EQ(Find(events, "scene ", transit + 1), steps[6]) << "the first screen after NEXT";
    const int tutorial = Find(events, "window TutorialShop open", steps[6]);
    ASSERT_GE(tutorial, 0) << "the shop tutorial in the garage";
    const int armor = Find(events, "buy armor 1 100", tutorial);
    EXPECT_GT(armor, tutorial);
    EXPECT_LT(armor, steps[7]);
    EXPECT_EQ(Find(events, "window TutorialShop open", steps[7]), -1) << "once only";
    const int race2 = Find(events, "launch 1_2 ", steps[8]);
    ASSERT_GE(race2, 0);
    EXPECT_GE(Find(events, "scene 1_2 single", race2), 0);
    const int outcome2 = Find(events, "outcome pack=1 level=2 ", race2);
    ASSERT_GE(outcome2, 0);
    EXPECT_LT(outcome2, steps[9]);
    const int next2 = Find(events, "input ", steps[9]);
    ASSERT_GE(next2, 0);
    EXPECT_EQ(Find(events, "scene ", Find(events, "scene Preloader single", next2) + 1), steps[10])
        << "the screen after the second NEXT, the shop tutorial done";
    for (const auto& e : events) EXPECT_NE(e.text.rfind("log error", 0), 0u) << e.frame << " " << e.text;
}

TEST(WholeRoad, ANewPlayerGoesFromTheTapScreenThroughTwoRacesBackToTheGallery) {
    const auto& road = Road();
    ASSERT_EQ(road.run.exitCode, 0) << road.run.err;
    ExpectTheWholeRoad(road.events);
}

TEST(WholeRoad, AScreenNotInTheBuildChangesNothingInTheStore) {
    // The first NEXT asks for the garage; here the build goes without it
    // whatever the game holds, and the store is read right after the tap,
    // before the gallery shown instead does anything of its own.
    const auto& road = Road();
    const auto steps = testing_support::StepLines(kRoad, road.events);
    ASSERT_GE(steps[5], 0);
    const int next = Find(road.events, "input tap 0.609 0.769", steps[5]);
    ASSERT_GE(next, 0);
    const long end = road.events[next].frame + 20;
    auto dir = TempDir("refused-scene");
    std::string withoutNext;
    {
        // The road's script up to the first NEXT, then with it.
        std::istringstream lines(road.script);
        int taps = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find(kNext) != std::string::npos && taps++ == 0) break;
            withoutNext += line + "\n";
        }
    }
    auto play = [&](const std::string& name, const std::string& script) {
        std::ofstream(dir / (name + ".txt")) << script;
        auto run = RunGame({"--headless", "--prefs", (dir / name).string(), "--clock", "2026-03-01T10:00:00", "--trace",
                            "--script", (dir / (name + ".txt")).string(), "--frames", std::to_string(end),
                            "--without-scene", "ShopNew 2"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        auto prefs = RunGame({"--prefs", (dir / name).string(), "--print-prefs"});
        EXPECT_EQ(prefs.exitCode, 0) << prefs.err;
        return std::make_pair(run.out, prefs.out);
    };
    const auto [waited, before] = play("waited", withoutNext);
    const auto [tapped, after] = play("tapped", road.script);
    EXPECT_EQ(waited.find("input tap 0.609 0.769"), std::string::npos);
    EXPECT_NE(tapped.find("log warning \"ShopNew 2\" is not in this build; going to \"Levels\", nothing changed"),
              std::string::npos)
        << tapped;
    EXPECT_NE(tapped.find("scene Preloader single", tapped.find("input tap 0.609 0.769")), std::string::npos);
    EXPECT_NE(before.find("<activeLevel>1</activeLevel>"), std::string::npos) << before;
    EXPECT_EQ(after, before) << "the store after the refused scene";
    std::filesystem::remove_all(dir);
}

TEST(WholeRoad, TheSameRoadInAWindowWithRealKeysAndClicks) {
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    testing_support::VirtualDisplay display("whole-road-window");
    ASSERT_TRUE(display.started()) << "Xvfb did not start";
    const int width = 640, height = 360;
    display.StartGame("--trace --size 640x360 --seconds " + std::to_string(kRoadSeconds * 2) + " --prefs " +
                      ShellQuote((display.dir() / "prefs").string()));
    Window w = display.GameWindow();
    ASSERT_NE(w, 0u) << display.Err();
    // The script's words as X events: keys by their X names, taps as clicks.
    // Whether the game traced the action.
    auto send = [&](const std::string& action) {
        if (action.rfind("tap ", 0) == 0) {
            float x = 0, y = 0;
            std::sscanf(action.c_str(), "tap %f %f", &x, &y);
            return display.Click(w, static_cast<int>(x * width), static_cast<int>(y * height));
        }
        const bool down = action.rfind("key down ", 0) == 0;
        const std::string key = action.substr(down ? 9 : 7);
        return display.Key(w, key == "Left Shift" ? "Shift_L" : key == "Space" ? "space" : key.c_str(), down);
    };
    // An event the window never passed on is sent again; one the game
    // traced is not.
    auto act = [&](const std::string& action) {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (send(action)) return;
    };
    using Clock = std::chrono::steady_clock;
    std::size_t taken = 0;
    std::vector<Event> events;
    // Within the test runner's ten minutes, with room to say where it broke.
    const auto giveUp = Clock::now() + std::chrono::seconds(540);
    while (taken < kRoad.size() && display.GameRunning() && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        events = testing_support::Events(display.Out());
        const auto steps = testing_support::StepLines(kRoad, events);
        if (steps[taken] < 0) continue;
        // The step's line is in: its actions follow at their delays from now.
        const auto seen = Clock::now();
        for (const auto& a : kRoad[taken].does) {
            std::this_thread::sleep_until(seen + std::chrono::milliseconds(static_cast<int>(a.after * 1000)));
            act(a.action);
        }
        ++taken;
    }
    display.StopGame();
    display.WaitForGame();
    events = testing_support::Events(display.Out());
    std::string last;
    for (std::size_t i = events.size() > 40 ? events.size() - 40 : 0; i < events.size(); ++i)
        last += std::to_string(events[i].frame) + " " + events[i].text + "\n";
    ASSERT_EQ(taken, kRoad.size()) << "the road in the window broke at "
                                   << (taken < kRoad.size() ? kRoad[taken].what : "") << "; the trace ends:\n"
                                   << last << display.Err();
    ExpectTheWholeRoad(events);
    // The taps and keys were the window's own.
    EXPECT_NE(display.Out().find(" input key down Right\n"), std::string::npos);
}

}  // namespace
