// The level map driven by a script as a player's fingers would: a tap on an
// open level chooses it, a drag across the map scrolls it and chooses none.
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Levels 1 to 3 of the first location won, level 4 open and active.
std::string Progress() {
    std::string packs = "<PackInfo xsi:nil=\"true\" /><PackInfo><isOpen>true</isOpen><level><LevelInfo xsi:nil=\"true\" />";
    for (int l = 1; l <= 12; ++l) {
        const bool open = l <= 4, done = l <= 3;
        packs += std::string("<LevelInfo><isOpen>") + (open ? "true" : "false") + "</isOpen><isComplete>" +
                 (done ? "true" : "false") + "</isComplete></LevelInfo>";
    }
    packs += "</level></PackInfo>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Levels "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><activePack>1</activePack>"
           "<activeLevel>4</activeLevel><pack>" +
           packs + "</pack></Levels>";
}

struct ScriptCase {
    const char* name;
    const char* script;
    int activeLevel;  // stored afterwards
    bool chosen;      // the level's button sound played
};

// At 1280x720 the map opens at its left end; level 3 sits at (0.37, 0.58)
// of the screen.
const ScriptCase kCases[] = {
    {"a tap on level 3", "at 1.5 tap 0.369 0.577\n", 3, true},
    {"a drag over the land, then a tap where level 3 was",
     "at 1.5 drag 0.8 0.85 0.2 0.85 0.4\nat 3.0 tap 0.369 0.577\n", 4, false},
    {"a drag that starts on level 3", "at 1.5 drag 0.369 0.577 0.05 0.58 0.4\n", 4, false},
};

TEST(LevelMapScript, TapsChooseLevelsAndDragsOnlyScroll) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto dir = TempDir("levelmap");
        std::ofstream(dir / "script.txt") << c.script;
        const std::string prefs = (dir / "prefs").string();
        auto run = RunGame({"--headless", "--prefs", prefs, "--scene", "Levels", "--trace", "--script",
                            (dir / "script.txt").string(), "--seconds", "5", "--pref-string",
                            "ProgressManager+Levels+p_levels=" + Progress()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("input "), std::string::npos);
        EXPECT_EQ(run.out.find("sound btn_push") != std::string::npos, c.chosen) << run.out;
        auto stored = RunGame({"--prefs", prefs, "--print-prefs"});
        EXPECT_NE(stored.out.find("<activeLevel>" + std::to_string(c.activeLevel) + "</activeLevel>"),
                  std::string::npos)
            << stored.out;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
