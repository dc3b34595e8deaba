// The cheat menu in the real game, headless, over the level gallery, the
// debug module opened by the testers' store entry or by the settings
// window's credits taps: a swipe of three fingers
// opens the bar, CUSTOM the cheat menu; "5k coins" fills the purse, "Add 1
// Day" makes the daily bonus due and "Levels" -> "All" opens every level,
// which the gallery, loaded again, shows with the daily bonus's window.
// The credits script is the one scripts/release-check plays on a release build.
#include "tests/support/BuildPaths.h"
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>


namespace {

using testing_support::IntField;
using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TraceLines;

// How the module was opened: the testers' store entry, or the settings
// window's credits page tapped its number of times (the player's road).
struct Opening {
    const char* name;
    std::vector<std::string> args;
    const char* script;
    const char* seconds;
};

class CheatMenuRun : public ::testing::TestWithParam<Opening> {};

TEST_P(CheatMenuRun, TheSwipeAndCustomOpenTheMenuWhoseCheatsReachTheStore) {
    const auto dir = TempDir("cheat-menu-run");
    const std::string prefs = (dir / "prefs").string();
    std::vector<std::string> args = {"--headless", "--prefs", prefs, "--scene", "Levels", "--pref-int", "tutorRace=1",
                                     "--pref-int", "tutorShop=1", "--trace", "--script",
                                     std::string(GRUMBOLD_FIXTURES) + "/debug/" + GetParam().script, "--seconds",
                                     GetParam().seconds};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    auto run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> road;
    for (const auto& t : TraceLines(run.out)) {
        if (t.kind == "cheat") road.push_back("cheat " + t.details);
        if (t.kind == "scene" && t.details == "Levels single") road.push_back("Levels");
        if (t.kind == "window" && (t.details.starts_with("Debug") || t.details == "DailyBonus open"))
            road.push_back(t.details);
    }
    EXPECT_EQ(road, (std::vector<std::string>{
                        "Levels", "DebugBar open", "DebugDialog_1 open", "cheat 5k coins", "DebugDialog_1 close",
                        "DebugDialog_1 open", "cheat Add 1 Day", "DebugDialog_1 close", "DebugDialog_1 open",
                        "cheat Levels", "DebugDialog_1 close", "DebugDialog_2 open", "cheat All",
                        "DebugDialog_2 close", "Levels", "DailyBonus open"}));

    const auto printed = RunGame({"--prefs", prefs, "--print-prefs"}).out;
    // A plain line search: std::regex recurses once per character and a
    // stored record is long enough to run it out of stack.
    const auto entry = [&](const std::string& key) {
        const auto at = printed.find(key + " = ");
        if (at == std::string::npos) return std::string();
        const auto from = at + key.size() + 3;
        return printed.substr(from, printed.find('\n', from) - from);
    };
    const std::string game = entry("ProgressManager+Game+p_game");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(IntField(game, "currency"), 5000);
    const std::string record = entry("ProgressManager+Levels+p_levels");
    ASSERT_FALSE(record.empty());
    const auto count = [&](const std::string& part) {
        int n = 0;
        for (auto at = record.find(part); at != std::string::npos; at = record.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_GE(count("<isOpen>true</isOpen>"), 5 * 12 + 5) << "every level of every location, and the locations";
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Openings, CheatMenuRun,
                         ::testing::Values(Opening{"StoreEntry", {"--pref-int", "DebugModule=1"}, "cheat-menu.txt", "9"},
                                           Opening{"CreditsTaps", {}, "credits-cheat-menu.txt", "14"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
