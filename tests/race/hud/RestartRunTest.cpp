// The pause window's restart played by the real binary: it races the level
// again for its fuel, or, short of fuel, opens the shop window over the race
// and takes nothing; in the tournament it races again for a video.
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
        const char* level;
        int fuel;
        const char* launch;  ///< none: no launch, the shop window instead
        int fuelAfter;
    } kCases[] = {
        {"enough fuel", "1:2", 12, "launch 1_2 fuel=5", 7},
        {"too little fuel", "1:2", 3, nullptr, 3},
        {"the tournament, for a video", "5:1", 3, "launch 5_1 fuel=0", 3},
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
                                  "--pref-string", game, "--level", c.level, "--autopilot", "--seconds", "14"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const bool launches = c.launch != nullptr;
        if (launches) {
            EXPECT_TRUE(Has(run.out, c.launch));
        }
        EXPECT_EQ(Has(run.out, "launch .*"), launches);
        EXPECT_EQ(Has(run.out, "analytics level_restart .*"), launches);
        EXPECT_EQ(Has(run.out, "scene ShopCanvasWindow additive"), !launches);
        EXPECT_EQ(Has(run.out, "ads ShowVideoRewared true"), std::string(c.level) == "5:1");
        const auto store = RunGame({"--prefs", (dir / "prefs").string(), "--print-prefs"}).out;
        EXPECT_EQ(Energy(store), c.fuelAfter);
    }
}

}  // namespace
