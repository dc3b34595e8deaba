// The obstacles missions played by the real binary headless with the
// autopilot: the rivals drive ahead of the player, yet the level objects are
// still there when the player comes, so the player's crashes reach the
// target; each object is counted once, and the outcome counts what the trace
// shows.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

int Field(const std::string& line, const std::string& name) {
    std::smatch m;
    return std::regex_search(line, m, std::regex(" " + name + "=(\\d+)")) ? std::stoi(m[1]) : -1;
}

struct ObstaclesLevel {
    const char* level;
    int target;
};

// A track at difficulty 2 and an arena at difficulty 3, in two locations.
const ObstaclesLevel kLevels[] = {{"1:6", 11}, {"4:6", 17}, {"3:11", 17}};

TEST(ObstaclesMissionRun, ThePlayersCrashesReachTheTargetAndEachObjectCountsOnce) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE(c.level);
        const auto prefs = TempDir("obstacles-run");
        const auto run = RunGame({"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1", "--level",
                                  c.level, "--autopilot", "--trace", "--seconds", "300"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::istringstream in(run.out);
        std::string line, outcome;
        std::set<std::string> crashed;
        int crashLines = 0;
        static const std::regex crash(R"(^trace \d+ crash (\S+)$)");
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_match(line, m, crash)) {
                ++crashLines;
                crashed.insert(m[1]);
            }
            if (line.find(" outcome ") != std::string::npos) outcome = line;
        }
        ASSERT_FALSE(outcome.empty());
        EXPECT_NE(outcome.find("mission=Obstacles target=" + std::to_string(c.target)), std::string::npos) << outcome;
        EXPECT_EQ(crashLines, static_cast<int>(crashed.size())) << "an object counted twice";
        EXPECT_EQ(Field(outcome, "obstacles"), crashLines);
        EXPECT_GE(crashLines, c.target);
        std::filesystem::remove_all(prefs);
    }
}

}  // namespace
