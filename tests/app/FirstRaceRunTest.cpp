// A new player's first session, played by the real program headless with
// taps and the autopilot: the tap screen, the comic paged by taps, the first
// race with its three lessons (each stopping time until its button is
// tapped), the result; then the next start of the same profile.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

using Line = testing_support::Event;

std::vector<Line> TraceLines(const std::string& out) { return testing_support::Events(out); }

/// The index of the first line at or after `from` that starts with `head`, or -1.
int Find(const std::vector<Line>& lines, const std::string& head, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[i].text.rfind(head, 0) == 0) return i;
    return -1;
}

// The default (left-handed) layout on a 1280x720 screen: the highlighted
// copies of the rotate-left, turbo and rocket buttons.
const std::map<std::string, std::string> kButton = {
    {"balance", "0.782 0.785"}, {"nitro", "0.082 0.785"}, {"rocket", "0.218 0.785"}};

// The tap screen, then the comic's four pages: three taps turn them, the
// fourth leaves.
const char* kOpening = "at 4.0 tap 0.5 0.5\nat 7 tap 0.5 0.5\nat 8 tap 0.5 0.5\nat 9 tap 0.5 0.5\nat 10 tap 0.5 0.5\n";

struct FirstRace : ::testing::Test {
    std::filesystem::path dir = TempDir("first-race");

    std::vector<Line> Play(const std::string& script, const std::string& prefs, double seconds) {
        std::filesystem::remove_all(dir / prefs);
        std::ofstream(dir / "script.txt") << script;
        auto run = RunGame({"--headless", "--prefs", (dir / prefs).string(), "--clock", "2026-03-01T10:00:00",
                            "--trace", "--autopilot", "--script", (dir / "script.txt").string(), "--seconds",
                            std::to_string(seconds)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return TraceLines(run.out);
    }
};

TEST_F(FirstRace, ANewProfileGoesFromTheTapThroughTheComicAndTheLessonsToTheResultAndNextTimeToTheLocations) {
    // Each lesson waits for its tap: play until a lesson waits, tap its
    // button half a second later, and play again, until none waits.
    std::string script = kOpening;
    std::vector<Line> lines;
    for (int attempt = 0; attempt < 4; ++attempt) {
        lines = Play(script, "p", 150);
        std::string waiting;
        int at = -1;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            const std::string& t = lines[i].text;
            if (t.rfind("tutorial ", 0) == 0 && t.size() > 5 && t.substr(t.size() - 5) == " show") {
                waiting = t.substr(9, t.size() - 14);
                at = lines[i].frame;
            } else if (t.rfind("tutorial ", 0) == 0) {
                waiting.clear();
            }
        }
        if (waiting.empty()) break;
        ASSERT_TRUE(kButton.count(waiting)) << waiting;
        script += "at " + std::to_string(at / 60.0 + 0.5) + " tap " + kButton.at(waiting) + "\n";
    }

    int tapScreen = Find(lines, "scene MainPreloader single");
    int firstTap = Find(lines, "input tap 0.5 0.5", tapScreen);
    int comix = Find(lines, "scene Comix single", firstTap);
    ASSERT_GE(comix, 0);
    // The comic stays for its four taps and leaves on the last.
    int pageTap = comix;
    for (int k = 0; k < 4; ++k) {
        pageTap = Find(lines, "input tap 0.5 0.5", pageTap + 1);
        ASSERT_GE(pageTap, 0) << "tap " << k + 1;
    }
    int transit = Find(lines, "scene Preloader single", comix);
    ASSERT_GT(transit, pageTap) << "the race is asked for only after the last page's tap";
    int race = Find(lines, "scene 1_1 single", transit);
    ASSERT_GE(race, 0);
    int start = Find(lines, "race start", race);
    ASSERT_GE(start, 0);

    int from = start;
    for (const char* step : {"balance", "nitro", "rocket"}) {
        SCOPED_TRACE(step);
        int show = Find(lines, std::string("tutorial ") + step + " show", from);
        int hide = Find(lines, std::string("tutorial ") + step + " hide", show);
        ASSERT_GE(show, 0);
        ASSERT_GE(hide, 0);
        int tap = Find(lines, "input tap " + kButton.at(step), show);
        ASSERT_GE(tap, 0);
        EXPECT_LE(tap, hide);
        EXPECT_GE(lines[hide].frame - lines[show].frame, 25) << "the lesson waits for the tap";
        // Time stands still meanwhile: the race itself makes no event.
        for (int i = show + 1; i < hide; ++i)
            for (const char* kind : {"place ", "pickup ", "fire ", "flip ", "rocket ", "kill ", "crash "})
                EXPECT_NE(lines[i].text.rfind(kind, 0), 0u) << lines[i].frame << " " << lines[i].text;
        from = hide;
    }
    int outcome = Find(lines, "outcome pack=1 level=1 ", from);
    int result = Find(lines, "result ", outcome);
    ASSERT_GE(outcome, 0);
    ASSERT_GE(result, 0);

    auto prefs = RunGame({"--prefs", (dir / "p").string(), "--print-prefs"});
    ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
    EXPECT_NE(prefs.out.find("<p_tutorRace>1</p_tutorRace>"), std::string::npos) << prefs.out;

    // The next start of this profile: from the tap to the locations, no comic.
    std::ofstream(dir / "tap.txt") << "at 4.0 tap 0.5 0.5\n";
    auto next = RunGame({"--headless", "--prefs", (dir / "p").string(), "--trace", "--script",
                         (dir / "tap.txt").string(), "--seconds", "8"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    auto again = TraceLines(next.out);
    int tap = Find(again, "input tap 0.5 0.5");
    ASSERT_GE(tap, 0);
    EXPECT_GE(Find(again, "analytics Scene Locations 1", tap), 0);
    EXPECT_GE(Find(again, "scene Locations single", tap), 0);
    EXPECT_EQ(Find(again, "scene Comix single"), -1);
}

}  // namespace
