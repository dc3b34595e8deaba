// A race whose window loses the focus, played by the real binary headless:
// the pause window opens at once, in the countdown, in the race and for a
// countdown that starts while the focus is away; nothing of the race moves
// until the pause window's resume, the focus coming back resumes nothing,
// and after the resume the countdown runs out its own time and the race
// goes on to its result.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using namespace testing_support;

// The pause window's resume button on 1280x720 (see the README).
constexpr const char* kResume = "0.688 0.764";

struct FocusCase {
    const char* name;
    double lost, back, resume;  ///< script times, seconds
    const char* pausedFrom;     ///< the state the pause interrupts
};

const FocusCase kCases[] = {
    {"in the race", 8, 20, 20.5, "Race"},
    {"in the countdown", 1.5, 10, 10.5, "StartCounting"},
    {"before the countdown starts", 0.02, 5, 5.5, "StartCounting"},
};

TEST(FocusLossRun, ARaceWhoseWindowLosesTheFocusPausesAtOnceUntilThePlayerResumes) {
    // What a paused race may still trace: the script's own lines, and the
    // store and the banner, which are no part of the race.
    const std::set<std::string> notRace = {"input", "save", "flush", "ads"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto dir = TempDir("focus_loss");
        std::ofstream(dir / "script.txt") << "at " << c.lost << " focus lost\nat " << c.back << " focus back\nat "
                                          << c.resume << " tap " << kResume << "\n";
        const auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--pref-int", "tutorRace=1",
                                  "--level", "1:2", "--autopilot", "--trace", "--script", (dir / "script.txt").string(),
                                  "--seconds", "130"});
        std::filesystem::remove_all(dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ev = Events(run.out);
        const long lost = FrameOf(ev, "input focus lost");
        const long counting = FrameOf(ev, "state ToDoList -> StartCounting");
        ASSERT_GE(lost, 0);
        ASSERT_GT(counting, 0);
        const std::string from = c.pausedFrom;
        const long paused = FrameOf(ev, "state " + from + " -> Pause");
        EXPECT_EQ(paused, std::max(lost, counting)) << "the pause comes with the focus lost, or with the countdown";
        EXPECT_EQ(FrameOf(ev, "window Pause open"), paused);
        if (paused < 0) continue;

        const long tap = FrameStarting(ev, "input tap");
        ASSERT_GT(tap, FrameOf(ev, "input focus back"));
        for (const auto& line : TraceLines(run.out)) {
            if (line.frame <= paused || line.frame > tap) continue;
            EXPECT_TRUE(notRace.count(line.kind)) << "frame " << line.frame << ", paused: " << line.kind << " "
                                                  << line.details;
        }
        const long resumed = FrameOf(ev, "state Pause -> " + from, tap - 1);
        EXPECT_GT(resumed, tap - 1);
        EXPECT_LE(resumed, tap + 2) << "the resume button resumes";
        EXPECT_EQ(FrameOf(ev, "window Pause close", paused), resumed);

        // The countdown counts 3.75 s of its own, whenever it was paused.
        const long race = FrameOf(ev, "state StartCounting -> Race");
        ASSERT_GT(race, counting);
        const long counted = from == "Race" ? race - counting : (paused - counting) + (race - resumed);
        EXPECT_NEAR(counted, 225, 4);
        EXPECT_GT(FrameStarting(ev, "pickup ", resumed), resumed) << "the race goes on";
        EXPECT_GT(FrameStarting(ev, "result ", resumed), resumed) << "and ends in its result";
    }
}

}  // namespace
