// The back key played by the real binary headless, on a player who has done
// both tutorials: from the garage through car select and the gallery to the
// locations, each open panel closed before the screen is left; on the
// locations a second press within 1.2 s quits with exit 0, one after 1.5 s
// only arms the quit again; the tournament's garage goes back to the gallery.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TraceLines;

// 1280x720 points (README, "The back key"): the garage's engine buy button
// (with no coins it opens the shop window), car 1's card (locked for a new
// player), the gallery's wheel button and level 1-2 on the map (1-1 won).
constexpr const char* kEngineBuy = "0.944 0.179";
constexpr const char* kCar1 = "0.305 0.569";
constexpr const char* kWheel = "0.891 0.178";
constexpr const char* kLevel1_2 = "0.303 0.688";

std::string Line(double at, const std::string& what) { return "at " + std::to_string(at) + " " + what + "\n"; }

/// The trace's `scene NAME single`, `window` and `quit` lines, in order.
std::vector<std::string> Road(const std::string& out) {
    std::vector<std::string> road;
    for (const auto& t : TraceLines(out)) {
        if (t.kind == "scene" && t.details.ends_with(" single") && t.details != "Preloader single")
            road.push_back(t.details.substr(0, t.details.size() - 7));
        else if (t.kind == "window" || t.kind == "quit")
            road.push_back(t.kind == "quit" ? "quit" : t.details);
    }
    return road;
}

struct BackKeyRun : ::testing::Test {
    std::filesystem::path dir = TempDir("back_key_run");
    ~BackKeyRun() override { std::filesystem::remove_all(dir); }
    testing_support::GameRun Run(const std::string& script, std::vector<std::string> args) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> all = {"--headless", "--prefs", (dir / "prefs").string(), "--trace",
                                        "--script", (dir / "script.txt").string(), "--pref-int", "tutorRace=1",
                                        "--pref-int", "tutorShop=1"};
        all.insert(all.end(), args.begin(), args.end());
        return RunGame(all);
    }
};

TEST_F(BackKeyRun, FromTheGarageToTheLocationsEachPanelFirstThenTwoQuickPressesQuit) {
    const std::string script = Line(1.5, std::string("tap ") + kEngineBuy) + Line(2.5, "back") +  // the shop window
                               Line(3.5, "back") +                                               // to car select
                               Line(6.0, std::string("tap ") + kCar1) + Line(6.5, "back") +      // the locked car
                               Line(7.5, "back") +                                               // to the gallery
                               Line(10.5, std::string("tap ") + kWheel) + Line(12.0, "back") +  // the wheel
                               Line(13.5, std::string("tap ") + kLevel1_2) + Line(14.5, "back") +  // the briefing
                               Line(15.5, "back") +                                              // to the locations
                               Line(18.0, "back") + Line(19.6, "back") +  // armed, and armed again 1.6 s on
                               Line(20.4, "back");                        // 0.8 s on: quits
    const std::string levels = testing_support::ReadFile(std::string(GRUMBOLD_FIXTURES) + "/gallery/p_levels.xml");
    const auto run = Run(script, {"--scene", "ShopNew 2", "--seconds", "30", "--pref-string",
                                  "ProgressManager+Levels+p_levels=" + levels});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Road(run.out), (std::vector<std::string>{
                                 "ShopNew 2", "ShopCoins open", "ShopCoins close", "CarSelect", "LockedWindow open",
                                 "LockedWindow close", "Levels", "Fortune open", "Fortune close", "Briefing open",
                                 "Briefing close", "Locations", "quit"}));
    const auto lines = TraceLines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().kind, "quit") << "the run ends at the second quick press, not at its 30 s";
    EXPECT_LT(lines.back().frame, 60 * 21);
}

TEST_F(BackKeyRun, TheTournamentsGarageGoesBackToTheGallery) {
    const auto run = Run(Line(1.5, "back"), {"--scene", "ShopNew 2", "--seconds", "4", "--pref-string",
                                             "ProgressManager+Levels+p_levels=<Levels><activePack>5</activePack>"
                                             "<activeLevel>1</activeLevel></Levels>"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Road(run.out), (std::vector<std::string>{"ShopNew 2", "Levels"}));
}

}  // namespace
