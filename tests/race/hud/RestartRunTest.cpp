// The pause window's restart played by the real binary: it races the level
// again for its fuel, or, short of fuel, opens the shop window over the race
// and takes nothing.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

int Energy(const std::string& store) {
    std::smatch m;
    return std::regex_search(store, m, std::regex("<energy>(\\d+)</energy>")) ? std::stoi(m[1]) : -1;
}

bool Has(const std::string& out, const std::string& tail) {
    return std::regex_search(out, std::regex("\ntrace \\d+ " + tail + "\n"));
}

TEST(RestartRun, PaysForTheRaceAgainOrOpensTheShopWindow) {
    struct Case {
        const char* name;
        int fuel;
        bool launches;
        int fuelAfter;
    } kCases[] = {
        {"enough fuel", 12, true, 7},
        {"too little fuel", 3, false, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto dir = TempDir("restart_run");
        std::ofstream(dir / "script.txt") << "at 10 back\nat 11 tap 0.5 0.764\n";  // pause, then its restart
        const std::string game = "ProgressManager+Game+p_game=<Game><energy>" + std::to_string(c.fuel) +
                                 "</energy><isInfinite>false</isInfinite><lastAddedDate>2027.15.01 "
                                 "08:00:00</lastAddedDate></Game>";
        const auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--clock", "2027-01-15T08:00:00",
                                  "--trace", "--script", (dir / "script.txt").string(), "--pref-int", "tutorRace=1",
                                  "--pref-string", game, "--level", "1:2", "--autopilot", "--seconds", "14"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Has(run.out, "launch 1_2 fuel=5"), c.launches);
        EXPECT_EQ(Has(run.out, "analytics level_restart 1_2 \"\""), c.launches);
        EXPECT_EQ(Has(run.out, "scene ShopCanvasWindow additive"), !c.launches);
        const auto store = RunGame({"--prefs", (dir / "prefs").string(), "--print-prefs"}).out;
        EXPECT_EQ(Energy(store), c.fuelAfter);
    }
}

}  // namespace
