// The back key pressed while a screen is being left, played by the real
// binary headless: on the way into a race (the briefing, the tournament's
// video, the garage), to car select, from the locations, car select and a
// result to the gallery. Each press during the change does nothing,
// or, in the garage's half second before its race is asked for, undoes the
// start whole: the race paid for starts, or its fuel stays in the tank, and
// no scene is loaded twice.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::ReadFile;
using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TraceLines;

std::string Fixture(const std::string& name) { return ReadFile(std::string(GRUMBOLD_FIXTURES) + "/gallery/" + name); }

/// The single scene loads, the launches, the quit and the windows opened and
/// closed (but the race HUD's), in the order traced.
std::vector<std::string> Road(const std::string& out) {
    std::vector<std::string> road;
    for (const auto& t : TraceLines(out)) {
        if (t.kind == "scene" && t.details.ends_with(" single"))
            road.push_back(t.details.substr(0, t.details.size() - 7));
        else if (t.kind == "launch" || t.kind == "quit")
            road.push_back(t.kind + (t.details.empty() ? "" : " " + t.details));
        else if (t.kind == "window" && !t.details.starts_with("UIMini") &&
                 (t.details.ends_with(" open") || t.details.ends_with(" close")))
            road.push_back(t.details);
    }
    return road;
}

struct Case {
    const char* name;
    std::vector<std::string> where;  ///< the first scene, or the race to play
    const char* levels;              ///< the fixture of the level records
    const char* script;
    double seconds;
    std::vector<std::string> road;
    int fuelAfter;
};

// 1280x720 points: level 1-2 on the map, the briefing's start and car
// buttons, the first location's card, the tournament's announcement OK and
// button, the garage's race button and car select's BACK.
const Case kCases[] = {
    {"the briefing's start, then a press in the second after it",
     {"--scene", "Levels"},
     "p_levels.xml",
     "at 1.5 tap 0.303 0.688\nat 3 tap 0.68 0.84\nat 3.5 back\n",
     6,
     {"Levels", "Briefing open", "launch 1_2 fuel=5", "Preloader", "Briefing close", "1_2"},
     25},
    {"the briefing's car button, then a press on the way to car select",
     {"--scene", "Levels"},
     "p_levels.xml",
     "at 1.5 tap 0.303 0.688\nat 3 tap 0.32 0.84\nat 3.5 back\n",
     6,
     {"Levels", "Briefing open", "Preloader", "Briefing close", "CarSelect"},
     30},
    {"a location's card, then two quick presses on the way to the gallery",
     {"--scene", "Locations"},
     "p_levels.xml",
     "at 1.5 tap 0.11 0.5\nat 1.8 back\nat 2.0 back\n",
     4,
     {"Locations", "Preloader", "Levels"},
     30},
    {"the tournament's start, then presses while its video plays and on the way",
     {"--scene", "Levels"},
     "p_levels_tournament_due.xml",
     "at 1.5 tap 0.5 0.694\nat 2.0 tap 0.086 0.288\nat 3.0 tap 0.68 0.84\nat 3.1 back\nat 3.3 back\nat 3.65 back\n",
     6,
     {"Levels", "TurnireOpenedWindow open", "TurnireOpenedWindow close", "Briefing open", "launch 5_1 fuel=0",
      "Preloader", "Briefing close", "5_1"},
     30},
    {"the garage's start, then a press once its race is asked for",
     {"--scene", "ShopNew 2"},
     "p_levels.xml",
     "at 1.5 tap 0.752 0.889\nat 2.2 back\n",
     5,
     {"ShopNew 2", "launch 1_2 fuel=5", "Preloader", "1_2"},
     25},
    {"the garage's start, then a press within its half second: no race, the fuel kept",
     {"--scene", "ShopNew 2"},
     "p_levels.xml",
     "at 1.5 tap 0.752 0.889\nat 1.7 back\n",
     5,
     {"ShopNew 2", "Preloader", "CarSelect"},
     30},
    {"car select's BACK, then a press read in the gallery's first frame",
     {"--scene", "CarSelect"},
     "p_levels.xml",
     "at 1.5 tap 0.078 0.067\nat 1.52 back\n",
     3,
     {"CarSelect", "Levels"},
     30},
    {"a won race's result, then a second press on the way to the gallery",
     {"--level", "1:2", "--autopilot"},
     "p_levels.xml",
     "at 92 back\nat 92.3 back\n",
     96,
     {"LevelStart", "1_2", "Result open", "Preloader", "Levels"},
     30},
};

TEST(BackKeyWhileLeaving, APressDuringAChangeOfScreenTakesNothingAndLoadsNothingTwice) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto dir = TempDir("back_while_leaving");
        std::ofstream(dir / "script.txt") << c.script;
        const std::string game =
            "ProgressManager+Game+p_game=<Game><energy>30</energy><isInfinite>false</isInfinite><lastAddedDate>"
            "2027.15.01 08:00:00</lastAddedDate><activeLevelSelected>true</activeLevelSelected></Game>";
        std::vector<std::string> args = {"--headless", "--prefs", (dir / "prefs").string(), "--clock",
                                         "2027-01-15T08:00:00", "--trace", "--script", (dir / "script.txt").string(),
                                         "--seconds", std::to_string(c.seconds), "--pref-int", "tutorRace=1",
                                         "--pref-int", "tutorShop=1", "--pref-string", game, "--pref-string",
                                         "ProgressManager+Levels+p_levels=" + Fixture(c.levels)};
        args.insert(args.end(), c.where.begin(), c.where.end());
        const auto run = RunGame(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Road(run.out), c.road);
        const auto store = RunGame({"--prefs", (dir / "prefs").string(), "--print-prefs"}).out;
        EXPECT_EQ(testing_support::IntField(testing_support::PrintedEntry(store, "ProgressManager+Game+p_game"),
                                            "energy"),
                  c.fuelAfter);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
