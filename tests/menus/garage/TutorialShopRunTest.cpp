// The garage's shop tutorial played by the real binary headless: with 100
// coins on car 0 the overlay dims the garage, a tap on the lifted armor row
// buys the first upgrade and stores the tutorial as done, and the race
// step's button leads on (to the gallery, no level being chosen); with 99
// coins the garage is never dimmed.
#include "tests/support/RunGame.h"
#include "tests/support/TraceEvents.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace testing_support;

// 1280x720 (see the README): the armor row's buy button (the lifted copy
// lies over it) and Play, or Levels, where the race step's button lies.
constexpr const char* kArmorBuy = "0.944 0.385";
constexpr const char* kPlay = "0.752 0.889";

TEST(TutorialShopRun, AHundredCoinsOnCarZeroMeetTheOverlayWhoseLiftedRowBuysArmorOnce) {
    struct Case {
        int coins;
        bool shown;
    } kCases[] = {{100, true}, {99, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.coins);
        const auto dir = TempDir("tutorial_shop_run");
        std::ofstream(dir / "script.txt") << "at 1.5 tap " << kArmorBuy << "\nat 2.0 tap " << kArmorBuy
                                          << "\nat 3.0 tap " << kPlay << "\n";
        const auto run = RunGame({"--headless", "--prefs", (dir / "prefs").string(), "--trace", "--script",
                                  (dir / "script.txt").string(), "--seconds", "5", "--pref-int", "tutorRace=1",
                                  "--scene", "ShopNew 2", "--pref-string",
                                  "ProgressManager+Game+p_game=<Game><currency>" + std::to_string(c.coins) +
                                      "</currency></Game>"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto ev = Events(run.out);
        const auto store = RunGame({"--prefs", (dir / "prefs").string(), "--print-prefs"}).out;
        const auto tutorial = PrintedEntry(store, "ProgressManager+Tutorial+p_tutorial");
        if (c.shown) {
            const long open = FrameOf(ev, "window TutorialShop open");
            ASSERT_GE(open, 0) << run.out;
            const long bought = FrameOf(ev, "buy armor 1 100", open);
            ASSERT_GT(bought, open);
            EXPECT_EQ(FrameOf(ev, "window TutorialShop close"), bought);
            EXPECT_EQ(FrameOf(ev, "window TutorialShopRace open"), bought);
            EXPECT_EQ(Count(ev, "buy "), 1) << "the second tap lands on the dimmer";
            const long leave = FrameOf(ev, "scene Preloader single", bought);
            EXPECT_GT(leave, bought) << "the race step's button leads to the gallery";
            EXPECT_GT(FrameOf(ev, "window TutorialShopRace close", bought), bought);
            EXPECT_EQ(IntField(tutorial, "p_tutorShop"), 1) << tutorial;
        } else {
            EXPECT_EQ(FrameStarting(ev, "window TutorialShop"), -1);
            EXPECT_GT(FrameOf(ev, "window ShopCoins open"), 0) << "the garage's own row, one coin short";
            EXPECT_EQ(IntField(tutorial, "p_tutorShop"), 0) << tutorial;
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
