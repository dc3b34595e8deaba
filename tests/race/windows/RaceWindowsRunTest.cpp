// The race windows played by the real binary headless: a pause by the back
// key and a resume by its button, then the result window counting up while
// the game stands still, the bonus video paid once and "next" leaving for
// the gallery with the next level open.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

using testing_support::Count;
using testing_support::Events;
using testing_support::FrameOf;

// Level 1-5: the autopilot wins it in about 90 s, rockets and all. Frames
// are 1/60 s: the pause at 10 s, its resume button at 11 s, the bonus offer
// tapped twice once the game has stopped, then "next".
const char* kScript =
    "at 10.0 back\n"
    "at 10.5 back\n"
    "at 11.0 tap 0.6875 0.764\n"
    "at 99.0 tap 0.695 0.606\n"
    "at 101.0 tap 0.695 0.606\n"
    "at 103.0 tap 0.609 0.769\n";

TEST(RaceWindowsRun, PauseResumeResultBonusOnceAndNext) {
    const auto dir = TempDir("race_windows_run");
    const auto script = dir / "script.txt";
    std::ofstream(script) << kScript;
    const auto prefs = dir / "prefs";
    const auto run = RunGame({"--headless", "--prefs", prefs.string(), "--pref-int", "tutorRace=1", "--pref-int",
                              "tutorShop=1", "--clock", "2027-01-15T08:00:00", "--level", "1:5", "--autopilot",
                              "--script", script.string(), "--trace", "--seconds", "108"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto ev = Events(run.out);

    ASSERT_GE(FrameOf(ev, "countdown go"), 0);
    const long paused = FrameOf(ev, "window Pause open");
    ASSERT_GE(paused, 0);
    EXPECT_GE(FrameOf(ev, "state Race -> Pause"), 0);
    // The back key in the pause window leaves it standing; its button resumes.
    const long tap = FrameOf(ev, "input tap 0.6875 0.764");
    ASSERT_GT(tap, paused);
    EXPECT_EQ(FrameOf(ev, "state Pause -> Race"), tap + 1);
    EXPECT_EQ(FrameOf(ev, "window Pause close"), tap + 1);

    const long finish = FrameOf(ev, "finish 1/4");
    ASSERT_GT(finish, tap);
    const long opened = FrameOf(ev, "window Result open");
    ASSERT_GT(opened, finish);
    EXPECT_GE(FrameOf(ev, "result win"), 0);
    EXPECT_GE(FrameOf(ev, "window Result total 331", opened), 0);

    // The video completes long after the game stopped; its bonus, 20 % of
    // 331, is still counted into the shown total, in real time.
    const long watched = FrameOf(ev, "ads ShowVideoRewared true");
    ASSERT_GT(watched, opened + 120);
    EXPECT_GT(FrameOf(ev, "window Result total 397", watched), watched);
    EXPECT_EQ(Count(ev, "ads ShowVideoRewared"), 2) << "one video asked for and one answer, for two taps";
    EXPECT_EQ(Count(ev, "analytics video watched"), 1);

    const long next = FrameOf(ev, "analytics Scene Levels 1");
    EXPECT_GT(next, watched);
    // "next" goes to the level gallery through the transit scene.
    EXPECT_GT(FrameOf(ev, "scene Levels single", next), next);

    const auto store = RunGame({"--prefs", prefs.string(), "--print-prefs"}).out;
    EXPECT_EQ(testing_support::IntField(store, "currency"), 397);
    EXPECT_EQ(testing_support::IntField(store, "activeLevel"), 6);
    EXPECT_NE(store.find("resultLastVideoAd = 2027.15.01 08:01:"), std::string::npos) << store.substr(store.size() - 200);
}

}  // namespace
